#pragma once

#include <QString>

#include <exception>

namespace quizmelt {

// A failure that ends the running command; its message is the text the user sees.
class Failure : public std::exception {
public:
    explicit Failure(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The message as a failure display shows it: a full stop is added unless the
// message is empty or already ends in a character at or below ".".
QString WithFullStop(const QString& message);

}  // namespace quizmelt
