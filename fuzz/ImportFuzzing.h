#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace quizmelt::fuzz {

// The text brought in as GIFT and as Aiken, and the bytes read as a test
// document: each ends in task text that reads back as the questions written
// and converts into a sound document, or in a refusal with a message. Gives
// what went wrong, or empty when nothing did.
std::string ImportFault(const QString& text, const QByteArray& bytes, const QString& fixture);

// A test document made of the task text, read back into task text and
// converted again, gives the same tasks but for those reported as unable to
// come back. Gives what went wrong, or empty when nothing did.
std::string RoundTripFault(const QByteArray& document, const QString& fixture);

}  // namespace quizmelt::fuzz
