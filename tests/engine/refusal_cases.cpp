#include "refusal_cases.h"

#include "engine_calls.h"

#include "link.h"

#include <cstdint>

namespace refusal_cases {

std::vector<TextCase> badValues()
{
    return {
        {"Empty", "", "missing-number", ""},
        {"Word", "abc", "not-a-number", "abc"},
        {"Fraction", "1.5", "not-a-number", "1.5"},
        {"OnlyBlanks", " \t ", "missing-number", ""},
        {"BlankInside", " 5 6", "not-a-number", "5 6"},
        {"TabInside", "5\t6\t", "not-a-number", "5\t6"},
        {"TwoNumbers", "5,6", "not-a-number", "5,6"},
        {"JustAbove", "2147483648", "number-out-of-range", "2147483648"},
        {"JustBelow", "-2147483649", "number-out-of-range", "-2147483649"},
        {"PastSixtyFourBits", "99999999999999999999", "number-out-of-range", "99999999999999999999"},
        {"ControlByte", "\x01", "not-a-number", "\x01"},
        {"NotAscii",
         "\xc3\xa9"
         "7",
         "not-a-number",
         "\xc3\xa9"
         "7"},
        {"FullWidthDigits", "\xef\xbc\x91\xef\xbc\x92", "not-a-number", "\xef\xbc\x91\xef\xbc\x92"},
        {"Emoji", "\xf0\x9f\x98\x80", "not-a-number", "\xf0\x9f\x98\x80"},
        {"EmojiOfJoinedCharacters", "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb", "not-a-number",
         "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb"},
        {"RightToLeft", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "not-a-number", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"},
        {"NotUtf8",
         "\xff\xfe"
         "7",
         "not-a-number", replacement + replacement + "7"},
        {"LoneSurrogate", "\xed\xa0\x80", "not-a-number", replacement + replacement + replacement},
        {"CharacterCutShort", "7\xe2\x82", "not-a-number", "7" + replacement},
        {"Long", std::string(40, '7'), "number-out-of-range", std::string(32, '7'), true},
        {"LongOfExactlyThirtyTwo", std::string(32, '7'), "number-out-of-range", std::string(32, '7')},
        {"LongNotAscii",
         [] {
             std::string text;
             for (int count = 0; count < 40; ++count) {
                 text += "\xef\xbc\x91";
             }
             return text;
         }(),
         "not-a-number",
         [] {
             std::string text;
             for (int count = 0; count < 32; ++count) {
                 text += "\xef\xbc\x91";
             }
             return text;
         }(),
         true},
        {"CutBetweenCharacters", std::string(31, 'x') + "\xc3\xa9" + "yy", "not-a-number",
         std::string(31, 'x') + "\xc3\xa9", true},
    };
}

std::vector<TextCase> badCapacities()
{
    return {
        {"Empty", "", "missing-capacity", ""},
        {"Zero", "0", "bad-capacity", "0"},
        {"Negative", "-1", "bad-capacity", "-1"},
        {"AboveTheLargest", "65", "bad-capacity", "65"},
        {"PastSixtyFourBits", "99999999999999999999", "bad-capacity", "99999999999999999999"},
        {"Word", "ten", "bad-capacity", "ten"},
        {"Fraction", "2.5", "bad-capacity", "2.5"},
        {"Blank", " 4", "bad-capacity", " 4"},
        {"OnlyBlanks", "  ", "bad-capacity", "  "},
        {"ControlByte", "4\n", "bad-capacity", "4\n"},
        {"FullWidthDigits", "\xef\xbc\x91\xef\xbc\x90", "bad-capacity", "\xef\xbc\x91\xef\xbc\x90"},
        {"NotUtf8", "\x80", "bad-capacity", replacement},
    };
}

std::vector<LinkCase> badLinks()
{
    std::string tooLong = "capacity=4&ops=";
    for (std::int64_t step = 0; step <= historyLimit; ++step) {
        tooLong += "get,";
    }
    return {
        {"UnknownOperation", "4", "put 1,pot 2", "unknown-operation", "pot"},
        {"NotAsciiOperation", "4", "put 1,p\xc3\xbat 2", "unknown-operation", "p\xc3\xbat"},
        {"NotANumber", "4", "put 1,put x,get", "not-a-number", "x"},
        {"OperationForANumber", "4", "put,get", "not-a-number", "get"},
        {"MissingNumber", "4", "put 1,get,put", "missing-number", ""},
        {"OutOfRange", "4", "put 4294967296", "number-out-of-range", "4294967296"},
        {"NotText", "4", "put 1,\x7f", "unknown-operation", "\x7f"},
        {"NumberAfterGet", "4", "get 5", "extra-words", "5", "get"},
        {"NumberAfterPut", "4", "put 1 2", "extra-words", "2", "put 1"},
        {"BadCapacity", "0", "put 1", "bad-capacity", "0"},
        {"BadCapacityBeforeBadWords", "x", "pot", "bad-capacity", "x"},
        {"EmptyCapacity", "", "put 1", "missing-capacity", ""},
        // The address, as the page reads it.
        {"AddressWithABadWord", std::nullopt, "capacity=3&ops=put+1,jump,get", "unknown-operation", "jump"},
        {"AddressWithAKeyItDoesNotKnow", std::nullopt, "capacity=3&opz=put+1", "link-unknown-key", "opz"},
        {"AddressWithAKeyAlone", std::nullopt, "capacity=3&get", "link-unknown-key", "get"},
        {"AddressWithOpsTwice", std::nullopt, "capacity=3&ops=get&ops=put+1", "link-key-twice", "ops"},
        {"AddressWithCapacityTwice", std::nullopt, "capacity=3&capacity=4", "link-key-twice", "capacity"},
        {"AddressWithAnEmptyCapacity", std::nullopt, "capacity=&ops=get", "missing-capacity", ""},
        {"AddressWithACapacityKeyAlone", std::nullopt, "capacity&ops=get", "missing-capacity", ""},
        {"AddressWithAnEscapedCapacity", std::nullopt, "capacity=%C3%A9", "bad-capacity", "\xc3\xa9"},
        {"AddressWithACapacityNotUtf8", std::nullopt, "capacity=%FF%C3", "bad-capacity", replacement + replacement},
        {"AddressWithAKeyNotUtf8", std::nullopt, "capacity=3&%E2%82=1", "link-unknown-key", replacement},
        {"AddressWithAPercentAlone", std::nullopt, "capacity=%4", "bad-capacity", "%4"},
        {"AddressWithABlank", std::nullopt, "capacity=3+", "bad-capacity", "3 "},
        {"AddressWithAnEscapedPlus", std::nullopt, "capacity=3&ops=put+%2B", "not-a-number", "+"},
        {"AddressInALanguageThePageIsNotWrittenIn", std::nullopt, "capacity=3&ops=put+1&lang=de",
         "link-unknown-language", "de"},
        {"AddressWithLangTwice", std::nullopt, "capacity=3&lang=cs&lang=cs", "link-key-twice", "lang"},
        // An exercise's operations to predict are checked as its others are.
        {"ExerciseWithABadWordToPredict", std::nullopt, "capacity=3&ops=put+1&practice=get,jump", "unknown-operation",
         "jump"},
        {"ExerciseWithPracticeTwice", std::nullopt, "capacity=3&practice=get&practice=print", "link-key-twice",
         "practice"},
        {"AddressPastTheHistorysLimit", std::nullopt, tooLong, "link-too-long", ""},
        // An exercise's title and prompt, longer than they may be.
        {"ExerciseWithATitleTooLong", std::nullopt,
         "capacity=3&practice=get&title=" + std::string(ringqueue::longestTitle + 1, 'T'), "link-title-too-long", ""},
        {"ExerciseWithAPromptTooLong", std::nullopt,
         "capacity=3&practice=get&prompt=" + std::string(ringqueue::longestPrompt + 1, 'P'), "link-prompt-too-long",
         ""},
        {"ExerciseWithTitleTwice", std::nullopt, "capacity=3&title=A&title=B", "link-key-twice", "title"},
        // The view and what was predicted so far, read with the rest.
        {"AddressInAViewThePageHasNot", std::nullopt, "capacity=3&view=slides", "link-unknown-view", "slides"},
        {"ExerciseWithAPredictionOfAnotherKind", std::nullopt, "capacity=3&practice=print&predicted=done.0.0.0.1",
         "link-bad-prediction", "done.0.0.0.1"},
        {"ExerciseWithMorePredictionsThanQuestions", std::nullopt,
         "capacity=3&practice=get&predicted=refused..-1.-1.0,2.0.3", "link-bad-prediction", "2.0.3"},
        // Where the learner stood, read after the rest.
        {"AStepPastTheScenario", std::nullopt, "capacity=3&ops=put+1,get&step=3", "link-bad-step", "3"},
        {"AStepNotANumber", std::nullopt, "capacity=3&ops=put+1&step=-1", "link-bad-step", "-1"},
        {"AStepPastTheScenarioAndItsPredictions", std::nullopt,
         "capacity=3&practice=get,get&predicted=refused..-1.-1.0&step=2", "link-bad-step", "2"},
        {"AModeThePageHasNot", std::nullopt, "capacity=3&mode=quiz", "link-unknown-mode", "quiz"},
        {"AVoteNotOn", std::nullopt, "capacity=3&practice=get&vote=yes", "link-bad-vote", "yes"},
        {"TheNextQuestionBeforeAnyPrediction", std::nullopt, "capacity=3&practice=get&question=next",
         "link-bad-question", "next"},
        {"AQuestionSetAsideWithNoneLeft", std::nullopt,
         "capacity=3&practice=get&predicted=refused..-1.-1.0&question=aside", "link-bad-question", "aside"},
        {"AQuestionWithoutAnExercise", std::nullopt, "capacity=3&question=aside", "link-bad-question", "aside"},
        {"APredictionSaidOfAStepPastTheScenario", std::nullopt, "capacity=3&ops=get&said=2.refused..-1.-1.0",
         "link-bad-prediction", "2.refused..-1.-1.0"},
        {"PredictionsSaidOutOfOrder", std::nullopt, "capacity=3&ops=put+1,put+2&said=2.done.1.0.1.2,1.done.0.0.0.1",
         "link-bad-prediction", "1.done.0.0.0.1"},
        {"APredictionSaidOfAnotherKind", std::nullopt, "capacity=3&ops=print&said=1.done.0.0.0.1",
         "link-bad-prediction", "1.done.0.0.0.1"},
    };
}

} // namespace refusal_cases
