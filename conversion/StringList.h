#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quizmelt {

// An ordered list of lines whose text is read and written with CR LF breaks.
// Setting the text accepts CR LF, a lone CR and a lone LF, and stops at a NUL.
class TStringList {
public:
    static constexpr QStringView LineBreak = u"\r\n";

    QString Text() const;
    void SetText(QStringView text);

    qsizetype Count() const { return lines_.size(); }
    // Throws Failure "List index out of bounds (i)" for an index outside the list.
    const QString& Get(qsizetype index) const;
    void Put(qsizetype index, QString line);
    void Delete(qsizetype index);
    void Add(QString line) { lines_.append(std::move(line)); }

    // The lines themselves, for passes that rewrite the whole list at once.
    QList<QString>& Lines() { return lines_; }
    const QList<QString>& Lines() const { return lines_; }

private:
    void CheckIndex(qsizetype index) const;

    QList<QString> lines_;
};

}  // namespace quizmelt
