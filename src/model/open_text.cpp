/*
 * Supplies the open text class's sync ids and a property table that adds the battery-other flags,
 * DoubleCheck, the input pattern and the pre and post texts to the base question's table.
 */
#include "model/open_text.h"

#include "model/item_properties.h"

namespace zerol {

std::int32_t TOpenText::GetSyncB() const {
    return ownBatteryId();
}

std::int32_t TOpenText::GetSyncC() const {
    // A user-defined form (kind 19) has no code frame and reports 0; the other kinds of this class
    // report their own code frame.
    return QType() == kind::UserDefinedForm ? 0 : ownCodeFrameId();
}

const PropertyTable& TOpenText::publishedProperties() const {
    return propertyTable();
}

const PropertyTable& TOpenText::propertyTable() {
    using namespace itemprop;
    static const PropertyTable table("TOpenText", &TQuestion::propertyTable(),
                                     {
                                         flagProp("BOwS", flag::BOwS),
                                         flagProp("BOwoS", flag::BOwoS),
                                         flagProp("DoubleCheck", flag::DoubleCheck),
                                         textOptionProp("InputPattern", opInputPattern),
                                         textOptionProp("Pre_Text", opPreText),
                                         textOptionProp("Post_Text", opPostText),
                                     });
    return table;
}

} // namespace zerol
