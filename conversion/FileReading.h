#pragma once

#include <QByteArray>
#include <QString>

namespace quizmelt {

// All bytes of the file at path, read in one piece. Throws Failure
// "Cannot open file "FULL PATH". REASON" when it cannot be opened or read;
// a folder, a device or a FIFO cannot, so reading never hangs on one.
QByteArray ReadWholeFile(const QString& path);

// The message of the failure above, for a reason of the system's errno.
QString CannotOpenFileMessage(const QString& path, int errorNumber);

}  // namespace quizmelt
