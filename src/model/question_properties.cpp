// The published properties of the base item, in the order the editor's
// bound controls and the property grid list them.

#include "model/item_properties.h"

namespace zerol {

// Gives the base table for any object whose class does not override this.
const PropertyTable& TQuestion::publishedProperties() const {
    return propertyTable();
}

// Built once, on first use, as a function-local static. The null parent makes this the root table,
// and its entries keep the order listed here.
const PropertyTable& TQuestion::propertyTable() {
    using namespace itemprop;
    using Q = TQuestion;
    // Adapts a member getter and a string_view setter to the signatures of prop::text, so each
    // paired text accessor takes one line.
    auto textProp = [](const char* name, std::string (Q::*get)() const,
                       void (Q::*set)(std::string_view)) {
        // The member pointers are captured by value, so each lambda calls the pair it was built
        // with.
        return prop::text<Q>(
            name, [get](const Q& q) { return (q.*get)(); },
            [set](Q& q, const std::string& v) { (q.*set)(v); });
    };
    // ETCS and QTexts have no setter and are read only. SyncB and SyncC read GetSyncB/GetSyncC but
    // write the stored fields, so on the base item writing 5 reads back 0. QType goes through
    // setQType, so writing 3 reads back 2. MinDef, MaxDef, StepDef and ConstSumDef publish the
    // option text, so the grid edits the expression and not its evaluated number.
    static const PropertyTable table(
        "TQuestion", nullptr,
        {
            prop::text<Q>("ETCS", [](const Q& q) { return q.ETCS.text(); }),
            prop::integer<Q>(
                "QType", [](const Q& q) { return q.QType(); },
                [](Q& q, std::int32_t v) { q.setQType(v); }),
            intOptionProp("SubType", opSubType),
            prop::integer<Q>(
                "Qnumber", [](const Q& q) { return q.Qnumber; },
                [](Q& q, std::int32_t v) { q.Qnumber = v; }),
            prop::text<Q>(
                "QName", [](const Q& q) { return q.QName(); },
                [](Q& q, const std::string& v) { q.setQName(v); }),
            textProp("QText", &Q::getQText, &Q::setQText),
            textProp("OptionsText", &Q::getOptionsText, &Q::setOptionsText),
            textProp("RCodesText", &Q::getRCodesText, &Q::setRCodesText),
            textProp("BatteryText", &Q::getBatteryText, &Q::setBatteryText),
            textProp("ValidCText", &Q::getValidCText, &Q::setValidCText),
            textProp("ValidBText", &Q::getValidBText, &Q::setValidBText),
            textProp("ValidCDText", &Q::getValidCDText, &Q::setValidCDText),
            textProp("ValidBDText", &Q::getValidBDText, &Q::setValidBDText),
            prop::integer<Q>(
                "SyncB", [](const Q& q) { return q.GetSyncB(); },
                [](Q& q, std::int32_t v) { q.SyncB = v; }),
            prop::integer<Q>(
                "SyncC", [](const Q& q) { return q.GetSyncC(); },
                [](Q& q, std::int32_t v) { q.SyncC = v; }),
            textProp("ValidationDefs", &Q::getValidationDefs, &Q::setValidationDefs),
            prop::text<Q>("QTexts", [](const Q& q) { return q.QTexts.text(); }),
            flagProp("Required", flag::Required),
            flagProp("RandB", flag::RandB),
            flagProp("RandC", flag::RandC),
            flagProp("SortB", flag::SortB),
            flagProp("SortC", flag::SortC),
            flagProp("ShareBattery", flag::ShareBattery),
            flagProp("DisplayQName", flag::DisplayQName),
            flagProp("DisplayQTitle", flag::DisplayQTitle),
            textOptionProp("AskIf", opAskIf),
            textOptionProp("Title", opTitle),
            textOptionProp("OwoSText", opOwoSText),
            textOptionProp("OwSText", opOwSText),
            textOptionProp("DKText", opDKText),
            textOptionProp("noaText", opNoAText),
            textOptionProp("NoneText", opNoneText),
            textOptionProp("MinDef", opMinValue),
            textOptionProp("MaxDef", opMaxValue),
            textOptionProp("StepDef", opStepValue),
            textOptionProp("ConstSumDef", opConstantSum),
        });
    // The table lives until program exit, so the reference stays valid.
    return table;
}

} // namespace zerol
