#pragma once
// The handlers: one per endpoint, and behind "GetDataSet", "GetFunction"
// and the record endpoints one per named function or record table. Each
// reads its request, checks it, calls storage and replies; a refusal is a
// RequestError.

#include "surveyd/catalogue.h"
#include "surveyd/exchange.h"
#include "surveyd/project_store.h"
#include "surveyd/wire.h"

#include <string>
#include <vector>

namespace zerol::surveyd {

using Params = std::vector<std::string>;

// A "SetRecord" / "InsertRecord" request, checked against the catalogue.
struct RecordRequest {
    const RecordTable* table = nullptr;
    std::vector<RecordValue> values;
    std::vector<NameValue> lines; // as sent (the sign-up reads its own)
    const Column* returning = nullptr;
};

// --- endpoints (server.cpp routes them)
void getDataSetEndpoint(Exchange& x);
void getFunctionEndpoint(Exchange& x);
void getQueryEndpoint(Exchange& x);
void execQueryEndpoint(Exchange& x);
void recordEndpoint(Exchange& x, bool insert);
void setDataSetEndpoint(Exchange& x);
void uploadImageEndpoint(Exchange& x);
void respondentPage(Exchange& x);

// --- log in and sign up (account_roads.cpp)
void userCount(Exchange& x, const Params& p);
void logIn(Exchange& x, const Params& p);
void logOut(Exchange& x, const Params& p);
void signUp(Exchange& x, const RecordRequest& r);

// --- projects (project_roads.cpp)
void projectList(Exchange& x, const Params& p);
void projectRecord(Exchange& x, const RecordRequest& r);
void deleteARecord(Exchange& x, const std::vector<NameValue>& lines);
void copyQnnr(Exchange& x, const Params& p);
void closeProject(Exchange& x, const Params& p);
void projectIsOpen(Exchange& x, const Params& p);
void nextSequenceFunction(Exchange& x, const Params& p);

// --- questionnaire (questionnaire_roads.cpp)
void qdefRows(Exchange& x, const Params& p);
void codeOptionRows(Exchange& x, const Params& p);
void textRows(Exchange& x, const Params& p);
void codeFrameText(Exchange& x, const Params& p);
void textRecord(Exchange& x, const RecordRequest& r);

// The project id of the first parameter, owned by the session's company.
std::int64_t ownProjectParam(Exchange& x, const Params& p);

} // namespace zerol::surveyd
