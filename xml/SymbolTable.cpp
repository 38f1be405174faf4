#include "SymbolTable.h"

#include <cstring>

namespace quizmelt {

int TsdSymbolTable::AddString(QByteArrayView s)
{
    if (s.isEmpty())
        return 0;
    // A document names a few dozen elements and attributes, looked up for
    // every node: a small table by length and end bytes answers most of them
    // without hashing the name.
    const size_t slot = (size_t(s.size()) * 31 + uchar(s.front()) * 7 + uchar(s.back())) % recent_.size();
    if (const int id = recent_[slot]; id > 0) {
        const QByteArray& known = strings_.constData()[id - 1];
        if (known.size() == s.size() && std::memcmp(known.constData(), s.data(), size_t(s.size())) == 0)
            return id;
    }
    const int id = Find(s);
    recent_[slot] = id;
    return id;
}

int TsdSymbolTable::Find(QByteArrayView s)
{
    // A key that borrows the bytes: looking a name up allocates nothing.
    const auto found = ids_.constFind(QByteArray::fromRawData(s.data(), s.size()));
    if (found != ids_.constEnd())
        return *found;
    strings_.append(s.toByteArray());
    const int id = int(strings_.size());
    ids_.insert(strings_.back(), id);
    return id;
}

const QByteArray& TsdSymbolTable::GetString(int id) const
{
    static const QByteArray empty;
    if (id <= 0 || id > strings_.size())
        return empty;
    return strings_[id - 1];
}

}  // namespace quizmelt
