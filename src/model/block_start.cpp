/*
 * Gives a block-start item its battery sync id, sets SubType for page starts once a row is loaded,
 * and publishes two flag properties on top of TQuestion's.
 */
#include "model/block_start.h"

#include "base/mem_table.h"
#include "model/item_properties.h"

namespace zerol {

std::int32_t TBlockStart::GetSyncB() const {
    return ownBatteryId();
}

void TBlockStart::LoadRow(MemTable& row, const CodeOptionIndex* codeOptions, TCodeFrames* frames) {
    // The base load runs first, so that QType and the ShareBattery flag are read from the row just
    // loaded.
    TQuestion::LoadRow(row, codeOptions, frames);
    if (QType() == kind::PageStart)
        setIntOptionValue(opSubType,
                          getFlag(flag::ShareBattery) ? kind::ShareBattery : kind::PageStart);
}

const PropertyTable& TBlockStart::publishedProperties() const {
    return propertyTable();
}

const PropertyTable& TBlockStart::propertyTable() {
    using namespace itemprop;
    // The table is built once and names TQuestion's table as its parent, so the inherited
    // properties come first.
    static const PropertyTable table("TBlockStart", &TQuestion::propertyTable(),
                                     {
                                         flagProp("BOwS", flag::BOwS),
                                         flagProp("BOwoS", flag::BOwoS),
                                     });
    return table;
}

} // namespace zerol
