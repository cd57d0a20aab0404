/*
 * Publishes the reaction-time item's property table, which adds nothing to the base question's.
 */
#include "model/rtime.h"

#include "model/item_properties.h"

namespace zerol {

const PropertyTable& TRTime::publishedProperties() const {
    return propertyTable();
}

const PropertyTable& TRTime::propertyTable() {
    static const PropertyTable table("TRTime", &TQuestion::propertyTable(), {});
    return table;
}

} // namespace zerol
