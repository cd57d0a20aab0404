/*
 * Turns a kind or an item class into a new, empty item owned by the caller; CreateItem first looks
 * up the class that builds the kind, then stamps the kind onto the created item.
 */
#include "model/item_factory.h"

#include "model/items.h"

namespace zerol {

std::unique_ptr<TQuestion> createItemOfClass(ItemClass c) {
    switch (c) {
    case ItemClass::TQuestion:
        return std::make_unique<TQuestion>();
    case ItemClass::TChoice:
        return std::make_unique<TChoice>();
    case ItemClass::TNumeric:
        return std::make_unique<TNumeric>();
    case ItemClass::TSCale:
        return std::make_unique<TSCale>();
    case ItemClass::TOpenText:
        return std::make_unique<TOpenText>();
    case ItemClass::TGrid:
        return std::make_unique<TGrid>();
    case ItemClass::TBlockStart:
        return std::make_unique<TBlockStart>();
    case ItemClass::TControls:
        return std::make_unique<TControls>();
    case ItemClass::TTradeOff:
        return std::make_unique<TTradeOff>();
    case ItemClass::TRTime:
        return std::make_unique<TRTime>();
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; such a
    // value still yields a plain question.
    return std::make_unique<TQuestion>();
}

std::unique_ptr<TQuestion> CreateItem(int kind) {
    auto item = createItemOfClass(ItemClassOf(kind));
    item->setQType(kind);
    return item;
}

} // namespace zerol
