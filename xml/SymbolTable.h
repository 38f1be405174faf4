#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <array>

namespace quizmelt {

// The document's string table: each distinct UTF-8 string is stored once and
// named by an ID, 1, 2, 3 ... in order of first appearance; 0 is the empty string.
class TsdSymbolTable {
public:
    int AddString(QByteArrayView s);
    // The string of an ID; empty for 0 and for an ID the table does not hold.
    const QByteArray& GetString(int id) const;
    int Count() const { return int(strings_.size()); }

private:
    int Find(QByteArrayView s);

    QList<QByteArray> strings_;
    QHash<QByteArray, int> ids_;
    std::array<int, 64> recent_{};  // IDs of names looked up lately, 0 for none
};

}  // namespace quizmelt
