#pragma once

#include "reports/reportpresenter.h"

#include <QList>

// Keeps every report request instead of showing a preview.
class RecordingReports : public ReportPresenter
{
public:
    QString show(const ReportRequest &request) override
    {
        m_requests.append(request);
        return m_error;
    }
    void failWith(const QString &error) { m_error = error; }
    const QList<ReportRequest> &requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    QList<ReportRequest> m_requests;
    QString m_error;
};
