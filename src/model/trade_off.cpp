/*
 * Sets up the trade-off item: the constructor fixes its kind, and its property table adds nothing
 * to the base question's.
 */
#include "model/trade_off.h"

#include "model/item_properties.h"

namespace zerol {

TTradeOff::TTradeOff(std::string projectId, std::int32_t runNo)
    : TQuestion(std::move(projectId), runNo) {
    // The kind is set at construction, so every trade-off reports the TradeOff kind from the
    // start, whatever arguments it was given.
    setQType(kind::TradeOff);
}

const PropertyTable& TTradeOff::publishedProperties() const {
    return propertyTable();
}

const PropertyTable& TTradeOff::propertyTable() {
    static const PropertyTable table("TTradeOff", &TQuestion::propertyTable(), {});
    return table;
}

} // namespace zerol
