#pragma once
// The token classes of the condition language. A parsed condition is a tree
// of tokens: every token owns its Left and Right, a group (TExpression) keeps
// its tree in Right, a list (TZRSet) owns its elements, a reference
// (TZRSpec) owns its parts. Values computed by Evaluate stay cached in the
// tokens.
//
// Evaluating, freeing and walking a tree never recurse, so a tree as deep as
// a long flat text makes it ("1+1+1+..." nests to the left) is safe.

#include "expression/token_types.h"
#include "expression/zr_value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zerol {

// A respondent's values; defined by the questionnaire model. Tokens only
// carry a pointer to it for the reference resolver hook.
class TSample;

class TToken {
public:
    TToken() = default;
    TToken(TokenTypes kind, std::string text) : m_kind(kind), m_text(std::move(text)) {}
    virtual ~TToken();
    TToken(const TToken&) = delete;
    TToken& operator=(const TToken&) = delete;

    TToken* Left() const { return m_left.get(); }
    TToken* Right() const { return m_right.get(); }
    TToken* Parent() const { return m_parent; }
    TokenTypes Kind() const { return m_kind; }
    // The source text of the token.
    const std::string& Text() const { return m_text; }
    // The cached value, without evaluating; Kind tkNull when not evaluated
    // yet (or null).
    const TzrValue& Value() const { return m_value; }

    void SetParent(TToken* parent) { m_parent = parent; }
    // Take ownership of a child and become its parent.
    void setLeft(std::unique_ptr<TToken> token);
    void setRight(std::unique_ptr<TToken> token);
    std::unique_ptr<TToken> takeLeft();
    std::unique_ptr<TToken> takeRight();
    void setKind(TokenTypes kind) { m_kind = kind; }
    void setText(std::string text) { m_text = std::move(text); }
    void setValue(TzrValue value) { m_value = std::move(value); }

    // Both evaluate first when the value kind is tkNull.
    virtual TokenTypes GetValueKind();
    virtual TzrValue GetValue();
    virtual void SetValueKind(TokenTypes kind) { m_value.Kind = kind; }
    // Hands the sample to every question reference in this tree.
    void SetSample(TSample* sample);
    // The text form of the value.
    virtual std::string AsString();
    // Computes the value of this token, evaluating what it is made of first.
    // Raises ExpressionError for a number outside 32 bits, integer overflow
    // and division by zero.
    void Evaluate();

    // Adds token to the tree whose root is root and returns the new root,
    // which may be null (two operands in a row). Whatever is not part of the
    // result is freed. flag is true when a list combines the tokens of one
    // element.
    static std::unique_ptr<TToken> Attach(std::unique_ptr<TToken> root, std::unique_ptr<TToken> token,
                                          bool flag);

protected:
    // The class's own rule of Attach; self owns this.
    virtual std::unique_ptr<TToken> attach(std::unique_ptr<TToken> self, std::unique_ptr<TToken> token,
                                           bool flag);
    // The i-th token to evaluate before this one, in order; null when done.
    virtual TToken* evaluationInput(std::size_t i);
    // Sets the value from the inputs' values.
    virtual void evaluateSelf();
    // Every token this one owns.
    virtual void ownedTokens(std::vector<TToken*>& out) const;
    virtual void releaseOwned(std::vector<std::unique_ptr<TToken>>& out);
    virtual void receiveSample(TSample*) {}

    // Frees a tree without recursing.
    static void freeTokens(std::vector<std::unique_ptr<TToken>>& pending);
    // AsString of a value as tokens give it.
    static std::string valueString(const TzrValue& value);

    TzrValue m_value;

private:
    std::unique_ptr<TToken> m_left;
    std::unique_ptr<TToken> m_right;
    TToken* m_parent = nullptr;
    TokenTypes m_kind = TokenTypes::tkNull;
    std::string m_text;
};

// An operator or keyword; its operands are Left and Right.
class TOperand : public TToken {
public:
    using TToken::TToken;

protected:
    std::unique_ptr<TToken> attach(std::unique_ptr<TToken> self, std::unique_ptr<TToken> token,
                                   bool flag) override;
    TToken* evaluationInput(std::size_t i) override;
    void evaluateSelf() override;
};

// A bare word: its value comes from OnVariableValue.
class TzrVar : public TToken {
public:
    explicit TzrVar(std::string text) : TToken(TokenTypes::VARIABLE, std::move(text)) {}

protected:
    void evaluateSelf() override;
};

// A group: a whole condition or a part in parentheses; its tree hangs in Right.
class TExpression : public TToken {
public:
    TExpression() : TToken(TokenTypes::Expr, {}) {}

    TToken* Root() const { return Right(); }
    // Kind of the token last added.
    TokenTypes LastKind() const { return m_lastKind; }
    // Places token in the tree by binding strength.
    void add(std::unique_ptr<TToken> token);

    // These answer for the root.
    TokenTypes GetValueKind() override;
    TzrValue GetValue() override;
    void SetValueKind(TokenTypes kind) override;
    std::string AsString() override;

protected:
    std::unique_ptr<TToken> attach(std::unique_ptr<TToken> self, std::unique_ptr<TToken> token,
                                   bool flag) override;
    TToken* evaluationInput(std::size_t i) override;
    void evaluateSelf() override;

private:
    TokenTypes m_lastKind = TokenTypes::tkNull;
};

// A bracketed list of values (kind ValList; ERROR when unclosed).
class TZRSet : public TToken {
public:
    TZRSet() : TToken(TokenTypes::ValList, {}) {}
    ~TZRSet() override;

    const std::vector<std::unique_ptr<TToken>>& Elements() const { return m_elements; }
    void addElement(std::unique_ptr<TToken> element);
    // Frees the elements (an unclosed list keeps none).
    void clearElements();

    std::string AsString() override;

protected:
    std::unique_ptr<TToken> attach(std::unique_ptr<TToken> self, std::unique_ptr<TToken> token,
                                   bool flag) override;
    TToken* evaluationInput(std::size_t i) override;
    void evaluateSelf() override;
    void ownedTokens(std::vector<TToken*>& out) const override;
    void releaseOwned(std::vector<std::unique_ptr<TToken>>& out) override;

private:
    std::vector<std::unique_ptr<TToken>> m_elements;
};

// A question reference such as #12@3$2: its value comes from OnSpecValue.
class TZRSpec : public TToken {
public:
    TZRSpec() : TToken(TokenTypes::ZRSpec, {}) {}
    ~TZRSpec() override;

    TSample* Sample() const { return m_sample; }
    TZRSet* Args() const { return m_args.get(); }
    std::int32_t ColonValue() const { return m_colonValue; }
    const std::string& CaretText() const { return m_caretText; }
    // The question: a number, a name, "*", or an error token.
    TToken* QPart() const { return m_qPart.get(); }
    // The part after "@", if any.
    TToken* CodePart() const { return m_codePart.get(); }
    // The parts after each "$", in order.
    const std::vector<std::unique_ptr<TToken>>& SubParts() const { return m_subParts; }
    // The "@" part or a "$" part is "?".
    bool HasWildcard() const;

    void setQPart(std::unique_ptr<TToken> part);
    void setCodePart(std::unique_ptr<TToken> part);
    void addSubPart(std::unique_ptr<TToken> part);
    void setArgs(std::unique_ptr<TZRSet> args);
    void setColonValue(std::int32_t v) { m_colonValue = v; }
    void setCaretText(std::string text) { m_caretText = std::move(text); }

    // Evaluates, then always answers VARIABLE.
    TokenTypes GetValueKind() override;
    // The current value's text; never evaluates.
    std::string AsString() override;

protected:
    TToken* evaluationInput(std::size_t i) override;
    void evaluateSelf() override;
    void ownedTokens(std::vector<TToken*>& out) const override;
    void releaseOwned(std::vector<std::unique_ptr<TToken>>& out) override;
    void receiveSample(TSample* sample) override { m_sample = sample; }

private:
    TSample* m_sample = nullptr;
    std::unique_ptr<TZRSet> m_args;
    std::int32_t m_colonValue = 0;
    std::string m_caretText;
    std::unique_ptr<TToken> m_qPart;
    std::unique_ptr<TToken> m_codePart;
    std::vector<std::unique_ptr<TToken>> m_subParts;
};

} // namespace zerol
