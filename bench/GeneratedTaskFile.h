#pragma once

#include "Engine.h"
#include "Files.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

namespace quizmelt {

// A generated task file of QUIZMELT_BENCH_MB megabytes (defaultMb when unset)
// in a folder of its own, with its bytes and its decoded text.
struct GeneratedTaskFile {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("tasks.qst"));
    QByteArray bytes;
    QString text;

    explicit GeneratedTaskFile(const char* defaultMb)
    {
        const char* mb = std::getenv("QUIZMELT_BENCH_MB");
        const QString size = QString::fromLatin1(mb ? mb : defaultMb) + u'M';
        QProcess::execute(QStringLiteral(QUIZMELT_PYTHON),
                          {QStringLiteral(QUIZMELT_TASK_GENERATOR), size, path});
        bytes = ReadWholeFile(path);
        text = OpenFile(path, Format::Tasks, TextDecoding::Auto).Text;
    }
};

}  // namespace quizmelt
