/*
 * Gives a computing item its code-frame sync id and publishes TQuestion's properties, adding none.
 */
#include "model/controls.h"

#include "model/item_properties.h"

namespace zerol {

std::int32_t TControls::GetSyncC() const {
    return ownCodeFrameId();
}

const PropertyTable& TControls::publishedProperties() const {
    return propertyTable();
}

const PropertyTable& TControls::propertyTable() {
    static const PropertyTable table("TControls", &TQuestion::propertyTable(), {});
    return table;
}

} // namespace zerol
