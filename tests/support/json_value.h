#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A JSON value as a tree, for tests that read the page's answers. The reader
// is strict, so that an answer the browser would refuse fails a test: one
// complete value and nothing after it but white space, no trailing commas,
// no control bytes or malformed UTF-8 in strings, only JSON's own escapes
// (\uXXXX with its surrogate pairs as UTF-8), and no key twice in an object.
class JsonValue {
public:
    enum class Kind { Null, Boolean, Integer, Real, String, Array, Object };
    using Member = std::pair<std::string, JsonValue>;

    JsonValue() = default;
    static JsonValue boolean(bool value);
    static JsonValue integer(std::int64_t value);
    static JsonValue real(double value);
    static JsonValue string(std::string value);
    static JsonValue array(std::vector<JsonValue> items);
    static JsonValue object(std::vector<Member> members);

    [[nodiscard]] Kind kind() const { return type; }
    [[nodiscard]] bool isNull() const { return type == Kind::Null; }

    // The value as its kind; each throws std::logic_error, naming the kind
    // wanted, when the value is of another kind, so that a test reading an
    // answer of the wrong shape fails with a reason.
    [[nodiscard]] bool asBool() const;
    [[nodiscard]] std::int64_t asInt() const; // an Integer: a number without fraction or exponent
    [[nodiscard]] double asDouble() const;    // an Integer or a Real
    [[nodiscard]] const std::string& asString() const;
    [[nodiscard]] const std::vector<JsonValue>& items() const;
    [[nodiscard]] const std::vector<Member>& members() const;

    // An object's member, or null when it has no such key.
    [[nodiscard]] const JsonValue* find(std::string_view key) const;
    // An object's member or an array's item; std::out_of_range when absent.
    [[nodiscard]] const JsonValue& operator[](std::string_view key) const;
    [[nodiscard]] const JsonValue& operator[](std::size_t index) const;
    // The items of an array or the members of an object.
    [[nodiscard]] std::size_t size() const;

    // The same kind and the same contents; an object's members in the same
    // order.
    friend bool operator==(const JsonValue& left, const JsonValue& right);
    friend bool operator!=(const JsonValue& left, const JsonValue& right) { return !(left == right); }

private:
    void expect(Kind wanted) const;

    Kind type = Kind::Null;
    bool flag = false;
    std::int64_t whole = 0;
    double fraction = 0.0;
    std::string text;
    std::vector<JsonValue> elements;
    std::vector<Member> fields;
};

// The value of a complete JSON text, or nothing if `text` is not one.
std::optional<JsonValue> parseJson(std::string_view text);
