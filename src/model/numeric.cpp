/*
 * Supplies the numeric question class's own parts: its battery sync id, taken from the item's own
 * battery, and a property table that adds the battery-other flags, DK, ShowSum, the integer range
 * and sum options and the pre and post texts to the base question's table.
 */
#include "model/numeric.h"

#include "model/item_properties.h"

namespace zerol {

std::int32_t TNumeric::GetSyncB() const {
    return ownBatteryId();
}

const PropertyTable& TNumeric::publishedProperties() const {
    return propertyTable();
}

// Integer options go through getIntOptionValue and setIntOptionValue, the text ones are read and
// stored raw. PropertyTable::find ignores case, so the name "StepValue" also reaches the
// "Stepvalue" entry.
const PropertyTable& TNumeric::propertyTable() {
    using namespace itemprop;
    static const PropertyTable table("TNumeric", &TQuestion::propertyTable(),
                                     {
                                         flagProp("BOwS", flag::BOwS),
                                         flagProp("BOwoS", flag::BOwoS),
                                         flagProp("DK", flag::DK),
                                         flagProp("ShowSum", flag::ShowSum),
                                         intOptionProp("MinValue", opMinValue),
                                         intOptionProp("MaxValue", opMaxValue),
                                         intOptionProp("Stepvalue", opStepValue),
                                         intOptionProp("ConstantSum", opConstantSum),
                                         intOptionProp("ResidualCode", opResidualCode),
                                         textOptionProp("Pre_Text", opPreText),
                                         textOptionProp("Post_Text", opPostText),
                                     });
    return table;
}

} // namespace zerol
