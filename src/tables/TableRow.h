#pragma once

#include <concepts>
#include <vector>

#include "tables/TableCollection.h"

namespace tavrine {

// The three statics every row class forwards to its loaded collection.
template <class Row, class KeyType> class TableRow {
public:
    using Key = KeyType;

    static const Row* Get(const Key& id) { return TableCollection<Row>::Instance().Get(id); }
    template <class Pred>
    requires std::predicate<Pred&, const Row&>
    static const Row* Get(Pred&& pred) { return TableCollection<Row>::Instance().Get(pred); }
    static const std::vector<Row>& GetAll() { return TableCollection<Row>::Instance().GetAll(); }
};

} // namespace tavrine
