// Log in, log out, sign up, and the user count the log-in dialog asks for.

#include "base/utf8.h"
#include "surveyd/credentials.h"
#include "surveyd/request_error.h"
#include "surveyd/roads.h"

namespace zerol::surveyd {
namespace {

constexpr std::size_t kMaxCompanyId = 25; // the projects' Owner column
constexpr std::size_t kMaxEmail = 254;
constexpr std::size_t kMaxPassword = 1024;

bool hasControl(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < ' ' || c == 127) return true;
    return false;
}

} // namespace

void userCount(Exchange& x, const Params& p) {
    if (p.size() != 1) badRequest("dbfUserCount wants one parameter: the company ID");
    // Only the number: the e-mail of a sole user is never given away.
    x.replyText(std::to_string(AccountStore(x.db()).userCount(normalizeCompanyId(p[0]))));
}

void logIn(Exchange& x, const Params& p) {
    // The parameters are not escaped: a password may itself hold ";", so
    // everything after the second one is the password.
    if (p.size() < 3) badRequest("dbfLogIn wants the company ID, the user ID and the password");
    const std::string company = normalizeCompanyId(p[0]);
    const std::string email = trimControl(p[1]);
    std::string password = p[2];
    for (std::size_t i = 3; i < p.size(); ++i)
        password += ";" + p[i];

    AccountStore accounts(x.db());
    bool ok = false;
    if (password.size() <= kMaxPassword && !company.empty() && !email.empty()) {
        if (auto hash = accounts.passwordHash(company, email))
            ok = verifyPassword(*hash, password);
        else
            verifyNothing(password);
    }
    if (!ok) {
        x.replyBool(false);
        return;
    }
    if (std::string old = x.sessionToken(); !old.empty()) accounts.closeSession(lowerAscii(old));
    x.setSessionCookie(accounts.openSession(company, email, x.ctx.options.sessionSeconds));
    x.replyBool(true);
}

void logOut(Exchange& x, const Params&) {
    if (std::string token = x.sessionToken(); !token.empty())
        AccountStore(x.db()).closeSession(lowerAscii(token));
    x.clearSessionCookie();
    x.replyBool(true);
}

void signUp(Exchange& x, const RecordRequest& r) {
    std::string id, password, email;
    for (std::size_t i = 0; i < r.values.size(); ++i) {
        std::string_view col = r.values[i].column->wire;
        if (col == "user_id")
            id = r.lines[i].value;
        else if (col == "PW")
            password = r.lines[i].value;
        else if (col == "E_Mail")
            email = r.lines[i].value;
    }
    if (id.empty() || password.empty() || email.empty())
        badRequest("A sign-up needs user_id, PW and E_Mail");
    // The designer compares the reply with the id as typed, upper-cased; an
    // id the server would change otherwise is refused rather than stored
    // under a key the designer does not expect.
    if (trimControl(id) != id) badRequest("The company ID may not begin or end with blanks");
    const std::string company = normalizeCompanyId(id);
    if (company.size() > kMaxCompanyId)
        badRequest("The company ID is longer than " + std::to_string(kMaxCompanyId) + " bytes");
    // ";" would split the company ID or e-mail in later requests.
    if (hasControl(company) || company.find(';') != std::string::npos)
        badRequest("The company ID may not hold control characters or \";\"");
    if (email.size() > kMaxEmail || hasControl(email) || email.find(';') != std::string::npos ||
        trimControl(email) != email)
        badRequest("The user ID (e-mail) is not usable");
    if (password.size() > kMaxPassword)
        badRequest("The password is longer than " + std::to_string(kMaxPassword) + " bytes");

    AccountStore accounts(x.db());
    if (!accounts.signUp(company, email, hashPassword(password)))
        throw RequestError(409, "The company ID " + company + " is already taken");
    // The designer goes on as logged in after a sign-up, without a log-in
    // request of its own, so the sign-up opens the session.
    x.setSessionCookie(accounts.openSession(company, email, x.ctx.options.sessionSeconds));
    x.replyText(company);
}

} // namespace zerol::surveyd
