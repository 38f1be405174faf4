#pragma once

// What the hostile-input suites check of every outcome: a saved document that a
// real XML parser accepts, or a clear message and no file.

#include "TestSupport.h"

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace quizmelt::test {

// xmllint's verdict on the file: empty when it is well-formed XML.
inline QString XmlParserComplaint(const QString& path)
{
    QProcess lint;
    lint.start(QStringLiteral(QUIZMELT_XMLLINT), {QStringLiteral("--noout"), QStringLiteral("--huge"), path});
    if (!lint.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
        return QString();
    return QString::fromLocal8Bit(lint.readAllStandardError().left(500));
}

inline qsizetype TaskCount(const QByteArray& document)
{
    return document.count("<Task Type=\"");
}

}  // namespace quizmelt::test
