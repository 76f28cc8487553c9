#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ringqueue {

// Every line the programs write about the queue. queue-demo and queue-trace
// print the Czech, in plain ASCII without diacritics; the page shows the
// English meaning beside it. This is the one list of those texts: every
// face and every check takes them from here.
enum class Phrase {
    QueueEmpty,    // the report of an empty queue
    Contains,      // the report's first line: the count, then the free slots
    SlotValue,     // the report's listing: a slot's value, then its index
    Inserted,      // put took the value
    CannotStore,   // put refused the value
    TakenOut,      // get took the value out
    CannotTakeOut, // get found the queue empty
};

// A phrase and its numbers, before it is put into words: in a phrase's text
// `{0}` stands for the first number and `{1}` for the second.
struct Message {
    Phrase phrase = Phrase::QueueEmpty;
    std::array<std::int64_t, 2> numbers{};
};

enum class Language { Czech, English };

struct PhraseText {
    Phrase phrase;
    std::string_view key;     // the phrase's name, as the page's answers give it
    std::string_view czech;   // exactly as the programs print it
    std::string_view english; // what it means
};

constexpr std::array<PhraseText, 7> catalogue{{
    {Phrase::QueueEmpty, "queue-empty", "Fronta je prazdna", "the queue is empty"},
    {Phrase::Contains, "contains", "Obsahuje {0} objektu (volnych {1})", "contains {0} objects ({1} free)"},
    {Phrase::SlotValue, "slot-value", "{0}", "slot {1}"},
    {Phrase::Inserted, "inserted", "Vlozeno {0}", "inserted {0}"},
    {Phrase::CannotStore, "cannot-store", "Nelze ulozit {0}", "cannot store {0}"},
    {Phrase::TakenOut, "taken-out", "Vybrano {0}", "taken out {0}"},
    {Phrase::CannotTakeOut, "cannot-take-out", "Nelze vybrat", "cannot take out"},
}};

// The catalogue lists the phrases in the order of the enumeration, so that a
// phrase finds its texts by its position.
constexpr bool inPhraseOrder()
{
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        if (static_cast<std::size_t>(catalogue[index].phrase) != index) {
            return false;
        }
    }
    return true;
}
static_assert(inPhraseOrder(), "the catalogue must list every phrase in the enumeration's order");

constexpr const PhraseText& textOf(Phrase phrase)
{
    return catalogue[static_cast<std::size_t>(phrase)];
}

constexpr std::string_view textOf(Phrase phrase, Language language)
{
    return language == Language::Czech ? textOf(phrase).czech : textOf(phrase).english;
}

} // namespace ringqueue
