#pragma once

// Random documents posted the way the screens post them, for runs where
// several programs write the same books at once.

#include "stockin/stockinposting.h"
#include "stockout/stockissueposting.h"
#include "store/queries.h"

#include "../stockout/stockissuefixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

// A stock-in invoice of one or two fresh lots (keys start with keyStem) for
// the supplier and contractor, posted when its checks pass.
inline void postRandomInvoice(QRandomGenerator &rnd, const QString &keyStem, int sid, int cid)
{
    StockInWorkTable::clear();
    const int lines = 1 + rnd.bounded(2);
    for (int l = 1; l <= lines; ++l)
        StockInWorkTable::writeLine(stockInLine(l, keyStem + "-" + QString::number(l), rnd.bounded(2) ? "بوری" : "کریٹ",
                                                QString::number(5 + rnd.bounded(20))));
    StockInInvoice inv;
    inv.supplierText = QString::number(sid);
    inv.date = QDate(2024, 3, 5);
    inv.contractorId = cid;
    if (StockInPosting::checkLines().passed() && StockInPosting::checkInvoice(InvoiceState::Unsaved, inv).passed())
        StockInPosting::save(inv);
}

// An issue of one or two of the supplier's open lots, mostly among the first
// three the picker lists, so that programs running together draw on the same
// lots; between its checks and its save it waits up to thinkMicroseconds, as
// a clerk reading the question would.
inline void postRandomIssue(QRandomGenerator &rnd, int sid, int cid, const QDate &day, int thinkMicroseconds)
{
    StockIssueWorkTable::clear();
    QSqlQuery lots = runQuery(StockIssueWorkTable::lotPickerSql(), StockIssueWorkTable::lotPickerBinds(sid, 0));
    QStringList keys;
    while (lots.next())
        keys << lots.value(0).toString();
    lots.finish();
    if (keys.isEmpty())
        return;
    const int lines = 1 + rnd.bounded(qMin(2, int(keys.size())));
    for (int l = 1; l <= lines; ++l) {
        const QString key = keys[rnd.bounded(qMin(3, int(keys.size())))];
        if (StockIssueWorkTable::hasLot(key))
            continue;
        const int balance = int(LeadingNumber(issueLine(l, key, "1", day).balance));
        const StockIssueLine line = issueLine(l, key, QString::number(1 + rnd.bounded(qMax(1, balance))), day);
        if (StockIssueChecks::lineChecks(line, QString::number(sid)).passed())
            StockIssueWorkTable::writeLine(line);
    }
    StockIssueDocument issue;
    issue.supplierText = QString::number(sid);
    issue.date = day;
    issue.contractorId = cid;
    issue.documentKey = StockIssueWorkTable::newDocumentKey();
    if (!StockIssuePosting::checkIssue(IssueState::Unsaved, issue).passed())
        return;
    if (thinkMicroseconds > 0)
        QThread::usleep(rnd.bounded(thinkMicroseconds));
    StockIssuePosting::save(issue);
}

// Runs this test program once per seed at the same time, each as
// "--post where seed", and checks that every one ended with exit code 0.
inline void postSideBySide(const QString &where, const QList<quint32> &seeds, int timeoutMs)
{
    QList<QProcess *> programs;
    for (quint32 seed : seeds) {
        auto *program = new QProcess;
        program->setProcessChannelMode(QProcess::ForwardedChannels);
        program->start(QCoreApplication::applicationFilePath(), {"--post", where, QString::number(seed)});
        programs << program;
    }
    bool ok = true;
    for (QProcess *program : std::as_const(programs)) {
        const bool finished = program->waitForFinished(timeoutMs);
        ok = ok && finished && program->exitStatus() == QProcess::NormalExit && program->exitCode() == 0;
    }
    qDeleteAll(programs);
    QVERIFY2(ok, "a program posting beside the other failed");
}
