#include "SymbolTable.h"

namespace quizmelt {

int TsdSymbolTable::AddString(const QByteArray& s)
{
    if (s.isEmpty())
        return 0;
    const auto found = ids_.constFind(s);
    if (found != ids_.constEnd())
        return *found;
    strings_.append(s);
    const int id = int(strings_.size());
    ids_.insert(s, id);
    return id;
}

QByteArray TsdSymbolTable::GetString(int id) const
{
    if (id <= 0 || id > strings_.size())
        return QByteArray();
    return strings_[id - 1];
}

}  // namespace quizmelt
