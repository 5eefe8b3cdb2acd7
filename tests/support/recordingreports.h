#pragma once

#include "reports/reportpresenter.h"

#include <QList>

// Keeps every report request instead of showing a preview.
class RecordingReports : public ReportPresenter
{
public:
    bool show(const ReportRequest &request, QString *error) override
    {
        m_requests.append(request);
        if (error)
            *error = m_error;
        return m_error.isEmpty();
    }
    // Every later request fails with error; an empty error lets them pass.
    void failWith(const QString &error) { m_error = error; }
    const QList<ReportRequest> &requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    QList<ReportRequest> m_requests;
    QString m_error;
};
