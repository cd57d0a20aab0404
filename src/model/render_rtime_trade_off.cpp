// The pages of the reaction-time and trade-off items, which are also their
// previews; neither has a print text.

#include "base/format.h"
#include "model/render_util.h"
#include "model/rtime.h"
#include "model/trade_off.h"

namespace zerol {

namespace {

// The shown lists exist only after an interview step has built them; the
// designer's preview has none and counts them as empty.
int shownCount(const std::unique_ptr<TCodeList>& list) {
    // TRTime's page is a fixed instruction line, a "READY" marker and one sample sentence in a
    // highlighted cell, with the key row and hidden answer fields taken from the shown lists.
    return list ? list->count() : 0;
}

} // namespace

std::string TRTime::getWebText() {
    render::Lines lines;
    lines << TQuestion::getWebText();
    lines << "<table id=\"tInst\" width=\"80%\" align=\"center\">";
    lines << "<tr align=\"center\">";
    lines << format("<td><b>%s</b></td></tr></table>",
                    {"손을 키보드 위에 놓고 스페이스 바를 누르시면, 약2초 후 글자가 나타납니다."});
    lines << "<table id=\"tText\" width=\"80%\" align=\"center\" cellpadding=7 border=0>";
    lines << "<tr> <td align=\"center\"><div id=\"ready\" style=visibility:hidden>READY</div> "
             "</td></tr>";
    lines << "<tr align=\"center\">";
    lines << "<td style=\"background:yellow;font-family:HY견고딕;font-size:20pt\">"
             "<div id=\"disptext\"><b>하늘이 맑고 바람이 시원합니다.</b></div></td></tr>";
    lines << "<tr><td>&nbsp;</td></tr></table>";
    lines << "<table id=\"kbd\" width=\"400\" align=\"center\" border=0>";
    lines << "<tr align=\"center\" valign=\"top\">";
    // The count is taken once, and when it is 0 the loop body never runs, so 100 / n is never
    // evaluated with n = 0; with 4 shown codes each key cell gets width "25%".
    const int n = shownCount(ShownCodes);
    for (int i = 0; i < n; ++i)
        lines << format("      <td align=\"center\" width=\"%d%s\">%d<br />%s</td>",
                        {100 / n, "%", ShownCodes->codeAt(i), ShownCodes->getData(i)});
    lines << "</tr></table>";
    // Each shown element gets two empty hidden inputs; for item 5 and element code 3 they are
    // named "$5_3" and "RT5_3".
    for (int i = 0; i < shownCount(ShownElements); ++i) {
        std::int32_t code = ShownElements->codeAt(i);
        lines << format("<input type=hidden name=\"$%d_%d\" value=\"%s\">", {Qnumber, code, ""});
        lines << format("<input type=hidden name=\"RT%d_%d\" value=\"%s\">", {Qnumber, code, ""});
    }
    lines << "<br />";
    return lines.text();
}

std::string TRTime::getPreviewText() {
    return getWebText();
}

std::string TRTime::getPrintText() {
    return {};
}

// The trade-off page is a table whose first two rows hold m empty product cells and whose third
// row holds one radio per shown element, valued with the element's code, followed by a prompt row,
// an OK row and hidden inputs for the shown codes.
std::string TTradeOff::getWebText() {
    const int m = shownCount(ShownElements);
    render::Lines lines;
    lines << TQuestion::getWebText();
    lines << "<table id=\"toff\" border=\"1\" width=\"80%\" align=\"center\">";
    // The "Product:" label spans the first two rows, so the second row opens directly with its m
    // empty cells.
    lines << "<tr><td width=\"15%\" rowspan=2 valign=\"center\">Product: </td>";
    for (int i = 0; i < m; ++i)
        lines << "<td align=center width=100></td>";
    lines << "</tr><tr align=\"center\">";
    for (int i = 0; i < m; ++i)
        lines << "<td></td>";
    lines << "</tr><tr><td>선택: </td>";
    // Every radio shares the name toffradio, so the browser lets only one element be chosen at a
    // time.
    for (int i = 0; i < m; ++i)
        lines << format("<td align=\"center\"><input type=radio name=toffradio value=%d "
                        "onclick=\"%s\"></td>",
                        {ShownElements->codeAt(i), "parent.pclick(this)"});
    // The prompt and OK rows span five columns whatever m is.
    lines << "</tr><tr><td></td><td colspan=\"5\" align=\"center\">이 중 하나를 선택하십시오</td>"
             "<tr><td></td><td colspan=\"5\" align=\"center\"><input type=\"button\" value=\"OK\" "
             "onclick=\"parent.ConfirmSelection()\"></td></tr></table>";
    // These hidden inputs are numbered by position rather than by code: three shown codes in item
    // 7 give "$7_1", "$7_2" and "$7_3".
    for (int i = 0; i < shownCount(ShownCodes); ++i)
        lines << format("<input type=hidden name=$%d_%d>", {Qnumber, i + 1});
    return lines.text();
}

std::string TTradeOff::getPreviewText() {
    return getWebText();
}

std::string TTradeOff::getPrintText() {
    return {};
}

} // namespace zerol
