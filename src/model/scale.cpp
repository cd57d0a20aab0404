/*
 * Scale items take their SyncB and SyncC from their own battery and code frame. Their property
 * table extends the base question's table with six flags, three integer options and two text
 * options.
 */
#include "model/scale.h"

#include "model/item_properties.h"

namespace zerol {

std::int32_t TSCale::GetSyncB() const {
    // SyncB is the id of the item's own battery, and SyncC below is the id of its own code frame.
    return ownBatteryId();
}

std::int32_t TSCale::GetSyncC() const {
    return ownCodeFrameId();
}

const PropertyTable& TSCale::publishedProperties() const {
    return propertyTable();
}

const PropertyTable& TSCale::propertyTable() {
    using namespace itemprop;
    // The table is built once on first call and chained to the base question's table, so the base
    // properties appear alongside these eleven.
    static const PropertyTable table("TSCale", &TQuestion::propertyTable(),
                                     {
                                         flagProp("BipolarScale", flag::BipolarScale),
                                         flagProp("ShowScaleValue", flag::ShowScaleValue),
                                         flagProp("OwS", flag::OwS),
                                         flagProp("OwoS", flag::OwoS),
                                         flagProp("BOwS", flag::BOwS),
                                         flagProp("BOwoS", flag::BOwoS),
                                         intOptionProp("MinValue", opMinValue),
                                         intOptionProp("MaxValue", opMaxValue),
                                         intOptionProp("Stepvalue", opStepValue),
                                         textOptionProp("Pre_Text", opPreText),
                                         textOptionProp("Post_Text", opPostText),
                                     });
    return table;
}

} // namespace zerol
