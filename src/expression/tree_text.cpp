/*
 * Renders a token tree as one line, using a work stack of its own instead of recursion. Each stack
 * item is a literal text to append, a token for emit to print, or a Form marker for the body of a
 * group, list or reference. Items are pushed in reverse so that they pop in reading order. emit
 * writes the start of a node at once and queues the rest.
 */
#include "expression/tree_text.h"

#include <initializer_list>
#include <string_view>
#include <variant>
#include <vector>

namespace zerol {

namespace {

// Printed without recursing: a tree made from a long flat text is as deep
// as the text is long.
class TreePrinter {
public:
    std::string print(const TToken* token) {
        m_todo.push_back(token);
        while (!m_todo.empty()) {
            Item item = m_todo.back();
            m_todo.pop_back();
            if (auto* s = std::get_if<std::string_view>(&item)) {
                m_out += *s;
            } else if (auto* f = std::get_if<Form>(&item)) {
                form(f->token);
            } else {
                emit(std::get<const TToken*>(item));
            }
        }
        // The output is moved out, so each TreePrinter serves a single print.
        return std::move(m_out);
    }

private:
    // The own form of a group, list or reference, leaving out its Left.
    struct Form {
        const TToken* token;
    };
    using Item = std::variant<std::string_view, const TToken*, Form>;

    // Queues items to be printed in the order given.
    void then(std::initializer_list<Item> items) {
        // Example: then({L, ",", R, ")"}) pushes ")" first, so L is popped first.
        for (auto it = std::rbegin(items); it != std::rend(items); ++it) m_todo.push_back(*it);
    }

    static bool hasOwnForm(const TToken* token) {
        // An unclosed list (kind ERROR) has no form of its own and prints like an ordinary token.
        if (auto* set = dynamic_cast<const TZRSet*>(token)) return set->Kind() != TokenTypes::ERROR;
        return dynamic_cast<const TExpression*>(token) || dynamic_cast<const TZRSpec*>(token);
    }

    void emit(const TToken* token) {
        if (!token) {
            m_out += '_';
        } else if (hasOwnForm(token) && token->Left()) {
            m_out += tokenIdent(token->Kind());
            m_out += '(';
            then({token->Left(), std::string_view(","), Form{token}, std::string_view(")")});
        } else if (hasOwnForm(token)) {
            form(token);
        } else if (token->Left() || token->Right()) {
            m_out += tokenIdent(token->Kind());
            m_out += '(';
            then({token->Left(), std::string_view(","), token->Right(), std::string_view(")")});
        } else if (token->Kind() == TokenTypes::ERROR) {
            m_out += "ERR\"";
            m_out += token->Text();
            m_out += '"';
        } else {
            m_out += token->Text();
        }
    }

    void form(const TToken* token) {
        if (auto* group = dynamic_cast<const TExpression*>(token)) {
            m_out += '(';
            then({group->Root(), std::string_view(")")});
        } else if (auto* set = dynamic_cast<const TZRSet*>(token)) {
            m_out += '[';
            m_todo.push_back(std::string_view("]"));
            const auto& elements = set->Elements();
            // Elements are pushed from last to first with a comma before each one but the first,
            // so [a,b] pops as a , b ]. Testing i-- > 0 counts down without unsigned wraparound.
            for (std::size_t i = elements.size(); i-- > 0;) {
                m_todo.push_back(elements[i].get());
                if (i > 0) m_todo.push_back(std::string_view(","));
            }
        } else {
            m_out += token->Text();
        }
    }

    std::vector<Item> m_todo;
    std::string m_out;
};

} // namespace

std::string TreeText(const TToken& token) { return TreePrinter().print(&token); }

std::string TreeText(const TExpression& group) {
    // The root is printed directly, so a top-level group gets no outer parentheses.
    return group.Root() ? TreePrinter().print(group.Root()) : std::string("_");
}

} // namespace zerol
