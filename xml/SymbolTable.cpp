#include "SymbolTable.h"

namespace quizmelt {

int TsdSymbolTable::AddString(QByteArrayView s)
{
    if (s.isEmpty())
        return 0;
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
