// The respondent's survey address "/zr/zr02c?kc=KEYCODE". The survey itself
// is not served yet; the address answers a plain page saying so.

#include "surveyd/roads.h"

namespace zerol::surveyd {

void respondentPage(Exchange& x) {
    x.res.status = 200;
    x.res.set_header("Content-Security-Policy", "default-src 'none'");
    x.res.set_content("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Survey</title>"
                      "</head><body><p>This survey is not open yet. Please try again later.</p>"
                      "</body></html>\n",
                      "text/html; charset=utf-8");
}

} // namespace zerol::surveyd
