/*
 * Gives a choice question its code-frame sync id and publishes its properties: TQuestion's,
 * followed by six flags and three integer options.
 */
#include "model/choice.h"

#include "model/item_properties.h"

namespace zerol {

std::int32_t TChoice::GetSyncC() const {
    // The sync id is the item's own code frame id.
    return ownCodeFrameId();
}

const PropertyTable& TChoice::publishedProperties() const {
    return propertyTable();
}

const PropertyTable& TChoice::propertyTable() {
    using namespace itemprop;
    // Built once on first call; each flag or option entry reads and writes through the named flag
    // or option number.
    static const PropertyTable table("TChoice", &TQuestion::propertyTable(),
                                     {
                                         flagProp("MultiSelect", flag::MultiSelect),
                                         flagProp("OwS", flag::OwS),
                                         flagProp("OwoS", flag::OwoS),
                                         flagProp("None", flag::None),
                                         flagProp("DK", flag::DK),
                                         flagProp("RandomizeC", flag::RandC),
                                         intOptionProp("Disp_cols", opColumnNumber),
                                         intOptionProp("MinValue", opMinValue),
                                         intOptionProp("MaxValue", opMaxValue),
                                     });
    return table;
}

} // namespace zerol
