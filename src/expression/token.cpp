/*
 * Builds, evaluates and frees the token trees of the condition language, all without recursing.
 * Children are held by unique_ptr. freeTokens, SetSample and Evaluate each keep their own stack
 * and reach children through the virtual hooks releaseOwned, ownedTokens and evaluationInput, so
 * each subclass names what it owns and what it reads. Attach grows a tree one token at a time: it
 * hands the token to the root's own attach rule, which returns the new root. A value kind of
 * tkNull means the value has not been computed yet, so GetValue, GetValueKind and AsString
 * evaluate lazily.
 */
#include "expression/token.h"

namespace zerol {

// ---- TToken ---------------------------------------------------------------

TToken::~TToken() {
    // The children are moved out before freeTokens runs. Their own destructors then see empty
    // pointers, so a deep chain is freed by one loop instead of by nested destructor calls.
    std::vector<std::unique_ptr<TToken>> pending;
    if (m_left) pending.push_back(std::move(m_left));
    if (m_right) pending.push_back(std::move(m_right));
    freeTokens(pending);
}

void TToken::freeTokens(std::vector<std::unique_ptr<TToken>>& pending) {
    while (!pending.empty()) {
        // The token is popped before releaseOwned so that its children land on the stack and are
        // freed next. The emptied token itself is destroyed when this unique_ptr goes out of scope
        // at the end of the pass.
        std::unique_ptr<TToken> token = std::move(pending.back());
        pending.pop_back();
        // Emptied first, the token's own destructor has nothing left to free.
        token->releaseOwned(pending);
    }
}

// The parent is set before the move, because token is empty afterwards. Any previous left child is
// destroyed by the assignment.
void TToken::setLeft(std::unique_ptr<TToken> token) {
    if (token) token->SetParent(this);
    m_left = std::move(token);
}

void TToken::setRight(std::unique_ptr<TToken> token) {
    if (token) token->SetParent(this);
    m_right = std::move(token);
}

// The parent link is cleared so that the detached subtree no longer points back at this token.
std::unique_ptr<TToken> TToken::takeLeft() {
    if (m_left) m_left->SetParent(nullptr);
    return std::move(m_left);
}

std::unique_ptr<TToken> TToken::takeRight() {
    if (m_right) m_right->SetParent(nullptr);
    return std::move(m_right);
}

void TToken::ownedTokens(std::vector<TToken*>& out) const {
    if (m_left) out.push_back(m_left.get());
    if (m_right) out.push_back(m_right.get());
}

void TToken::releaseOwned(std::vector<std::unique_ptr<TToken>>& out) {
    if (m_left) out.push_back(std::move(m_left));
    if (m_right) out.push_back(std::move(m_right));
}

// receiveSample does nothing except in TZRSpec, so only references keep the sample. The walk uses
// the same explicit stack style as freeTokens.
void TToken::SetSample(TSample* sample) {
    std::vector<TToken*> todo{this};
    while (!todo.empty()) {
        TToken* token = todo.back();
        todo.pop_back();
        token->receiveSample(sample);
        token->ownedTokens(todo);
    }
}

// Evaluates children before parents. Each frame holds a token and the index of its next input, and
// evaluateSelf runs once evaluationInput returns null. For PLUS(1,2): frame PLUS takes input 0 and
// pushes 1, which has no inputs and is evaluated. PLUS then takes input 1 and pushes 2, and at
// input 2 it gets null and is evaluated last.
void TToken::Evaluate() {
    struct Frame {
        TToken* token;
        std::size_t next;
    };
    std::vector<Frame> stack;
    stack.reserve(16);
    stack.push_back({this, 0});
    while (!stack.empty()) {
        // The reference is read fresh on each pass, because push_back may reallocate the stack.
        // next is incremented before that push happens.
        Frame& top = stack.back();
        if (TToken* input = top.token->evaluationInput(top.next++)) {
            stack.push_back({input, 0});
            continue;
        }
        // The pointer is copied out before pop_back, because top dangles after the pop.
        TToken* done = top.token;
        stack.pop_back();
        done->evaluateSelf();
    }
}

// By default a token has no inputs, so it is evaluated on its own.
TToken* TToken::evaluationInput(std::size_t) { return nullptr; }

// tkNull also marks a value that is really null, so such a token is evaluated again on every call.
TokenTypes TToken::GetValueKind() {
    if (m_value.Kind == TokenTypes::tkNull) Evaluate();
    return m_value.Kind;
}

TzrValue TToken::GetValue() {
    if (m_value.Kind == TokenTypes::tkNull) Evaluate();
    return m_value;
}

// A list value prints in brackets and an error value prints its Text. Every other value prints its
// string form.
std::string TToken::valueString(const TzrValue& value) {
    switch (value.Kind) {
    case TokenTypes::ValList:
        return "[" + value.list().ToString() + "]";
    case TokenTypes::ERROR:
        return value.Text;
    default:
        return value.getStringValue();
    }
}

// A token whose own kind is tkNull is never evaluated here; its current value is printed as it is.
std::string TToken::AsString() {
    if (m_value.Kind == TokenTypes::tkNull && m_kind != TokenTypes::tkNull) Evaluate();
    return valueString(m_value);
}

std::unique_ptr<TToken> TToken::Attach(std::unique_ptr<TToken> root, std::unique_ptr<TToken> token,
                                       bool flag) {
    // The raw receiver is taken first, so the call target does not depend on when root is moved
    // into the parameter.
    TToken* receiver = root.get();
    return receiver->attach(std::move(root), std::move(token), flag);
}

// An operand followed by an operator becomes that operator's Left, and the operator is the new
// root. For any other pairing it returns null, and both moved-in tokens are freed when the call
// returns.
std::unique_ptr<TToken> TToken::attach(std::unique_ptr<TToken> self, std::unique_ptr<TToken> token, bool) {
    if (IsOperandKind(m_kind) && IsOperatorKind(token->Kind())) {
        token->setLeft(std::move(self));
        return token;
    }
    return nullptr;
}

// ---- TOperand -------------------------------------------------------------

std::unique_ptr<TToken> TOperand::attach(std::unique_ptr<TToken> self, std::unique_ptr<TToken> token,
                                         bool flag) {
    // An operand fills this operator's Right. An operator of equal or weaker binding takes the
    // whole tree as its Left, which makes 1-2-3 read as MINUS(MINUS(1,2),3).
    TokenTypes k = token->Kind();
    if (IsOperandKind(k)) {
        setRight(std::move(token));
        return self;
    }
    if (!IsOperatorKind(k)) return self; // a comma or an error token is dropped
    if (precedence(k) > precedence(Kind())) {
        // The stronger operator goes down the right-hand side until it meets
        // an operand or an operator at least as strong as itself.
        TToken* right = Right();
        // Example: in OR(a,AND(b,c)), an incoming EQ (3) passes OR (1) and AND (2). It takes c as
        // its Left, giving OR(a,AND(b,EQ(c,_))). Each step down needs a strictly weaker operator,
        // so the descent is shallow.
        if (right && IsOperatorKind(right->Kind()) && precedence(right->Kind()) < precedence(k)) {
            setRight(Attach(takeRight(), std::move(token), flag));
        } else {
            token->setLeft(takeRight());
            setRight(std::move(token));
        }
        return self;
    }
    token->setLeft(std::move(self));
    return token;
}

TToken* TOperand::evaluationInput(std::size_t i) {
    // The Left comes before the Right. A prefix operator such as NOT has only a Right, which is
    // input 0, and it then stops at input 1.
    if (i == 0) return Left() ? Left() : Right();
    if (i == 1 && Left()) return Right();
    return nullptr;
}

// ---- TExpression ----------------------------------------------------------

void TExpression::add(std::unique_ptr<TToken> token) {
    // Example: with root TOR (1), an incoming EQ (3) is placed by Attach inside the tree. With
    // root PLUS (4), an incoming TAND (2) takes PLUS as its Left and becomes the root.
    TokenTypes k = token->Kind();
    TToken* root = Root();
    if (!root) {
        setRight(std::move(token));
    } else if (precedence(root->Kind()) >= precedence(k) || IsOperandKind(root->Kind())) {
        // Two operands in a row make the second the root; an error token
        // becomes the root over everything before it.
        token->setLeft(takeRight());
        setRight(std::move(token));
    } else {
        setRight(Attach(takeRight(), std::move(token), false));
    }
    // m_lastKind is recorded on every path, including when token was attached deep in the tree.
    m_lastKind = k;
}

std::unique_ptr<TToken> TExpression::attach(std::unique_ptr<TToken> self, std::unique_ptr<TToken> token,
                                            bool) {
    // A group that receives a token places it in its own tree and stays the root.
    add(std::move(token));
    return self;
}

// The group's only input is its root, so evaluating the group evaluates its whole tree first.
TToken* TExpression::evaluationInput(std::size_t i) { return i == 0 ? Root() : nullptr; }

TokenTypes TExpression::GetValueKind() {
    // The group reads the root's cache, not its own m_value. Only an empty group falls back to its
    // own value.
    TToken* root = Root();
    if (!root) return TToken::GetValueKind();
    if (root->Value().Kind == TokenTypes::tkNull) root->Evaluate();
    return root->Value().Kind;
}

TzrValue TExpression::GetValue() {
    TToken* root = Root();
    if (!root) return TToken::GetValue();
    if (root->Value().Kind == TokenTypes::tkNull) root->Evaluate();
    return root->Value();
}

void TExpression::SetValueKind(TokenTypes kind) {
    if (TToken* root = Root()) {
        root->SetValueKind(kind);
    } else {
        TToken::SetValueKind(kind);
    }
}

// It goes through GetValue, so the text reflects the root's value.
std::string TExpression::AsString() { return valueString(GetValue()); }

// ---- TZRSet ---------------------------------------------------------------

TZRSet::~TZRSet() { clearElements(); }

void TZRSet::clearElements() {
    // A moved-from vector is only valid but unspecified, so clear makes m_elements surely empty
    // before the elements are freed.
    std::vector<std::unique_ptr<TToken>> pending = std::move(m_elements);
    m_elements.clear();
    freeTokens(pending);
}

void TZRSet::addElement(std::unique_ptr<TToken> element) {
    element->SetParent(this);
    m_elements.push_back(std::move(element));
}

std::unique_ptr<TToken> TZRSet::attach(std::unique_ptr<TToken> self, std::unique_ptr<TToken> token,
                                       bool flag) {
    // When flag is true, token takes the list as its Left and becomes the new root. Otherwise
    // token is appended as the next element.
    if (flag) {
        token->setLeft(std::move(self));
        return token;
    }
    addElement(std::move(token));
    return self;
}

TToken* TZRSet::evaluationInput(std::size_t i) {
    // An unclosed list is an error; its elements are not read.
    if (Kind() == TokenTypes::ERROR || i >= m_elements.size()) return nullptr;
    return m_elements[i].get();
}

// Unlike valueString, a list prints here without surrounding brackets.
std::string TZRSet::AsString() {
    if (m_value.Kind == TokenTypes::tkNull) Evaluate();
    if (m_value.Kind == TokenTypes::ERROR) return m_value.Text;
    return m_value.list().ToString();
}

void TZRSet::ownedTokens(std::vector<TToken*>& out) const {
    TToken::ownedTokens(out);
    for (const auto& e : m_elements) out.push_back(e.get());
}

void TZRSet::releaseOwned(std::vector<std::unique_ptr<TToken>>& out) {
    TToken::releaseOwned(out);
    for (auto& e : m_elements) out.push_back(std::move(e));
    // The moved-from null entries are removed so that the list reports no elements.
    m_elements.clear();
}

// ---- TZRSpec --------------------------------------------------------------

TZRSpec::~TZRSpec() {
    std::vector<std::unique_ptr<TToken>> pending;
    // releaseOwned also takes the base Left and Right, so the TToken destructor that runs next
    // finds nothing to free.
    releaseOwned(pending);
    freeTokens(pending);
}

bool TZRSpec::HasWildcard() const {
    // Only the "@" part and the "$" parts are checked; the question part is not.
    if (m_codePart && m_codePart->Text() == "?") return true;
    for (const auto& p : m_subParts)
        if (p->Text() == "?") return true;
    return false;
}

void TZRSpec::setQPart(std::unique_ptr<TToken> part) {
    // The new part is installed before the old one is freed, and the old one goes through
    // freeTokens so a deep part is not freed by recursion.
    if (part) part->SetParent(this);
    std::vector<std::unique_ptr<TToken>> old;
    if (m_qPart) old.push_back(std::move(m_qPart));
    m_qPart = std::move(part);
    freeTokens(old);
}

void TZRSpec::setCodePart(std::unique_ptr<TToken> part) {
    if (part) part->SetParent(this);
    std::vector<std::unique_ptr<TToken>> old;
    if (m_codePart) old.push_back(std::move(m_codePart));
    m_codePart = std::move(part);
    freeTokens(old);
}

void TZRSpec::addSubPart(std::unique_ptr<TToken> part) {
    part->SetParent(this);
    m_subParts.push_back(std::move(part));
}

void TZRSpec::setArgs(std::unique_ptr<TZRSet> args) {
    if (args) args->SetParent(this);
    std::vector<std::unique_ptr<TToken>> old;
    if (m_args) old.push_back(std::move(m_args));
    m_args = std::move(args);
    freeTokens(old);
}

TokenTypes TZRSpec::GetValueKind() {
    // Evaluate runs on every call, whatever the cache holds.
    Evaluate();
    return TokenTypes::VARIABLE;
}

std::string TZRSpec::AsString() { return m_value.getStringValue(); }

TToken* TZRSpec::evaluationInput(std::size_t i) {
    // A reference is resolved once; its question part and arguments are
    // never evaluated.
    if (m_value.Kind != TokenTypes::tkNull) return nullptr;
    // The code part, when present, is input 0 and shifts the sub parts up by one. For #12@3$2,
    // input 0 is 3, input 1 is 2, and input 2 is null.
    if (m_codePart) {
        if (i == 0) return m_codePart.get();
        --i;
    }
    return i < m_subParts.size() ? m_subParts[i].get() : nullptr;
}

// The same members are listed here as releaseOwned takes, so walking and freeing cover the same
// tokens.
void TZRSpec::ownedTokens(std::vector<TToken*>& out) const {
    TToken::ownedTokens(out);
    if (m_qPart) out.push_back(m_qPart.get());
    if (m_codePart) out.push_back(m_codePart.get());
    for (const auto& p : m_subParts) out.push_back(p.get());
    if (m_args) out.push_back(m_args.get());
}

void TZRSpec::releaseOwned(std::vector<std::unique_ptr<TToken>>& out) {
    TToken::releaseOwned(out);
    if (m_qPart) out.push_back(std::move(m_qPart));
    if (m_codePart) out.push_back(std::move(m_codePart));
    for (auto& p : m_subParts) out.push_back(std::move(p));
    m_subParts.clear();
    if (m_args) out.push_back(std::move(m_args));
}

} // namespace zerol
