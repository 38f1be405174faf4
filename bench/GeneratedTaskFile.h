#pragma once

#include <QProcess>
#include <QString>

#include <cstdlib>

namespace quizmelt {

// Writes a generated task file of QUIZMELT_BENCH_MB megabytes (defaultMb when
// unset) to path.
inline void GenerateTaskFile(const QString& path, const char* defaultMb)
{
    const char* mb = std::getenv("QUIZMELT_BENCH_MB");
    const QString size = QString::fromLatin1(mb ? mb : defaultMb) + u'M';
    QProcess::execute(QStringLiteral(QUIZMELT_PYTHON),
                      {QStringLiteral(QUIZMELT_TASK_GENERATOR), size, path});
}

}  // namespace quizmelt
