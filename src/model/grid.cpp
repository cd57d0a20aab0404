/*
 * Gives grid items their class-specific parts: a constructor that sets kind 16, sync ids taken
 * from the item's own battery and code frame, and a published-property table that extends the base
 * question's table.
 */
#include "model/grid.h"

#include "model/item_properties.h"

namespace zerol {

TGrid::TGrid(std::string projectId, std::int32_t runNo) : TQuestion(std::move(projectId), runNo) {
    setQType(kind::HorizontalGrid);
}

std::int32_t TGrid::GetSyncB() const {
    return ownBatteryId();
}

std::int32_t TGrid::GetSyncC() const {
    return ownCodeFrameId();
}

const PropertyTable& TGrid::publishedProperties() const {
    return propertyTable();
}

const PropertyTable& TGrid::propertyTable() {
    using namespace itemprop;
    // Built once on first call. These entries follow the parent's in lookup order, and find
    // searches from the end, so a name repeated here would override the base question's entry of
    // that name.
    static const PropertyTable table("TGrid", &TQuestion::propertyTable(),
                                     {
                                         flagProp("MultiSelect", flag::MultiSelect),
                                         flagProp("OwS", flag::OwS),
                                         flagProp("OwoS", flag::OwoS),
                                         flagProp("BOwS", flag::BOwS),
                                         flagProp("BOwoS", flag::BOwoS),
                                         flagProp("None", flag::None),
                                         flagProp("DK", flag::DK),
                                         textOptionProp("DisableInputs", opDisableInputs),
                                     });
    return table;
}

} // namespace zerol
