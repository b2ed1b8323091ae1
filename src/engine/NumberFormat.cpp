/*
 * Formats numbers by way of Decimal, a sign, a digit string and a scale, so that rounding and
 * layout work on decimal digits instead of binary values. ParseStandard separates a single letter
 * with optional precision from a custom pattern. Standard letters lead to FixedPoint, Percent,
 * Scientific or General, while Custom splits a pattern into sections, tokenizes and analyzes the
 * chosen one, rounds the number to fit and writes it out. D and X skip Decimal and work on the
 * integer itself, and NaN and infinities return before any digits are made.
 */
#include "engine/NumberFormat.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace engine {

namespace {

// Few enough digits to hide binary noise: 0.1 shows as 0.1.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
// Enough digits for the text to read back as the same double, at the price of showing 0.1 as
// 0.10000000000000001, so it is used only where the precision or the round trip calls for it.
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatRoundTripDigits = 9;
constexpr int kMaxExponentDigits = 10;
constexpr std::string_view kPermille = "\xE2\x80\xB0";

// A decimal number 0.d1d2d3... x 10^scale. The digits carry no trailing zeros; zero has no digits, scale
// 0 and no sign.
struct Decimal {
    bool negative = false;
    // The number of digits before the point when positive: 1234.5 is digits 12345 with scale 4,
    // while 0.05 is digit 5 with scale -1.
    int scale = 0;
    std::string digits;
};

// Restores the form Decimal promises after digits were made or cut. An empty digit string is the
// test for zero throughout, and dropping the sign with it makes -0.001 at two decimals print as
// 0.00 without a minus.
void Normalize(Decimal& number) {
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    if (number.digits.empty()) {
        number.scale = 0;
        number.negative = false;
    }
}

// The value correctly rounded to the given number of significant digits.
Decimal FromBinary(double value, int significantDigits) {
    Decimal number;
    // Negative zero also compares equal to 0.0, so it comes out without a sign.
    if (value == 0.0) {
        return number;
    }
    number.negative = value < 0.0;
    char buffer[64];
    // This notation puts one digit before the point, hence the minus one: 1234.5 with 15 digits
    // becomes 1.23450000000000e+03.
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, std::fabs(value));
    const char* cursor = buffer;
    for (; *cursor != 'e'; ++cursor) {
        if (*cursor != '.') {
            number.digits += *cursor;
        }
    }
    // The printed exponent belongs to d.ddd but scale to 0.dddd, so one is added: e+03 becomes
    // scale 4.
    number.scale = std::atoi(cursor + 1) + 1;
    Normalize(number);
    return number;
}

Decimal FromInteger(std::int64_t value) {
    Decimal number;
    number.negative = value < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive signed counterpart and
    // -value would overflow.
    const std::uint64_t magnitude =
        number.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    number.digits = std::to_string(magnitude);
    // Counted before Normalize trims the zeros: 1200 ends as digits 12 with scale 4.
    number.scale = static_cast<int>(number.digits.size());
    Normalize(number);
    return number;
}

// Keeps the first `position` digits, rounding the rest half away from zero.
void RoundAt(Decimal& number, int position) {
    // Nothing lies beyond the stored digits but zeros, which DigitAt supplies when the number is
    // written.
    if (position >= static_cast<int>(number.digits.size())) {
        return;
    }
    // The first dropped digit alone decides. Position 0 can still round up into a new digit: 0.5
    // with no decimals has digit 5 and scale 0, and becomes digit 1 with scale 1, which is 1. A
    // negative position is further left than any carry can reach, so the result is zero.
    const bool roundUp = position >= 0 && number.digits[static_cast<std::size_t>(position)] >= '5';
    number.digits.resize(static_cast<std::size_t>(std::max(position, 0)));
    if (roundUp) {
        // A nine that takes a carry becomes a trailing zero, which is not stored, so it is dropped
        // and the carry moves left. 9.99 at one decimal keeps 99, loses both digits and becomes
        // digit 1 with scale 2, which is 10.
        while (!number.digits.empty() && number.digits.back() == '9') {
            number.digits.pop_back();
        }
        if (number.digits.empty()) {
            number.digits.push_back('1');
            ++number.scale;
        } else {
            ++number.digits.back();
        }
    }
    Normalize(number);
}

// Reads as zero on both sides of the stored digits. For 0.05 at two decimals, FixedPoint asks for
// indices -1 and 0 and gets 0 and 5.
char DigitAt(const Decimal& number, int index) {
    return index >= 0 && index < static_cast<int>(number.digits.size())
               ? number.digits[static_cast<std::size_t>(index)]
               : '0';
}

// ---- Standard formats ----

struct StandardFormat {
    char letter;  // upper case
    bool lowerCase;
    int precision;  // -1 when not given
};

// An empty result means the format is a custom pattern. A lone letter always counts as standard,
// even one the formatters do not support; those reach their default branches.
std::optional<StandardFormat> ParseStandard(std::string_view format) {
    if (format.empty()) {
        return StandardFormat{'G', false, -1};
    }
    const char first = format[0];
    const bool upper = first >= 'A' && first <= 'Z';
    const bool lower = first >= 'a' && first <= 'z';
    // At most two precision digits are accepted, so F100 is treated as a custom pattern.
    if ((!upper && !lower) || format.size() > 3) {
        return std::nullopt;
    }
    int precision = -1;
    for (const char c : format.substr(1)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // The max turns the -1 for "not given" into 0 before the first digit, so F12 goes through
        // 1 to 12, and F0 gives 0, which stays distinct from no precision.
        precision = std::max(precision, 0) * 10 + (c - '0');
    }
    return StandardFormat{upper ? first : static_cast<char>(first - 'a' + 'A'), lower, precision};
}

void AppendIntegerPart(std::string& out, const Decimal& number, bool grouped) {
    if (number.scale <= 0) {
        out += '0';
        return;
    }
    for (int i = 0; i < number.scale; ++i) {
        out += DigitAt(number, i);
        // Digits still to come before the point. In 1234567 a comma follows the 1 with six left
        // and the 4 with three left, and the last digit gets none.
        const int remaining = number.scale - 1 - i;
        if (grouped && remaining > 0 && remaining % 3 == 0) {
            out += ',';
        }
    }
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
    out += letter;
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (plusSign) {
        out += '+';
    }
    // The sign is already written, so padding counts digits only: exponent 5 with a minimum of 3
    // gives 005 after the sign.
    const std::string digits = std::to_string(exponent);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

// F, N and P.
std::string FixedPoint(Decimal number, int decimals, bool grouped, std::string_view suffix) {
    // Scale counts the digits before the point, so this keeps exactly the wanted decimals:
    // 1234.567 at two decimals keeps 6 digits and rounds to 1234.57. Rounding can change the
    // scale, so the code below reads it afterwards.
    RoundAt(number, number.scale + decimals);
    std::string out = number.negative ? "-" : "";
    AppendIntegerPart(out, number, grouped);
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) {
            out += DigitAt(number, number.scale + i);
        }
    }
    out += suffix;
    return out;
}

std::string Percent(Decimal number, int decimals) {
    // Moving the scale multiplies by 100 without any binary arithmetic. Zero must keep scale 0, or
    // its integer part would be written as two zeros.
    if (!number.digits.empty()) {
        number.scale += 2;
    }
    return FixedPoint(std::move(number), decimals, true, " %");
}

// E.
std::string Scientific(Decimal number, int decimals, char letter) {
    RoundAt(number, decimals + 1);
    std::string out = number.negative ? "-" : "";
    out += DigitAt(number, 0);
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i) {
            out += DigitAt(number, i);
        }
    }
    // One digit stands before the point, so the exponent is one below the scale: 1234.5 with six
    // decimals gives 1.234500E+003. Zero has scale 0 and would otherwise show an exponent of -1.
    AppendExponent(out, number.digits.empty() ? 0 : number.scale - 1, letter, 3, true);
    return out;
}

// G and R.
std::string General(Decimal number, int precision, char letter) {
    RoundAt(number, precision);
    std::string out = number.negative ? "-" : "";
    const int size = static_cast<int>(number.digits.size());
    // Exponent notation is for numbers with more integer digits than the precision, or smaller
    // than 0.0001. That value itself has scale -3 and is written out, while 0.00001 has scale -4
    // and becomes 1E-05.
    if (size > 0 && (number.scale > precision || number.scale < -3)) {
        out += number.digits[0];
        if (size > 1) {
            out += '.';
            out.append(number.digits, 1);
        }
        AppendExponent(out, number.scale - 1, letter, 2, true);
        return out;
    }
    AppendIntegerPart(out, number, false);
    // Digits beyond the scale form the fraction. With a negative scale, the zeros after the point
    // are not stored and have to be added first.
    if (size > number.scale) {
        out += '.';
        if (number.scale < 0) {
            out.append(static_cast<std::size_t>(-number.scale), '0');
            out += number.digits;
        } else {
            out.append(number.digits, static_cast<std::size_t>(number.scale));
        }
    }
    return out;
}

// ---- Custom formats ----

enum class TokenKind { Digit, Zero, Point, Comma, Percent, Permille, Literal, Exponent };

// The text is a view into the format string, so a token must not outlive it.
struct Token {
    TokenKind kind;
    std::string_view text;  // the literal text, or the whole exponent notation ("E+00")
    bool exponentPlus = false;
    int exponentDigits = 0;
};

// Works from the lead byte alone and lets an escaped character of several bytes stay whole in one
// literal. A byte that cannot start a character counts as 1.
std::size_t Utf8Length(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0) {
        return 4;
    }
    if (byte >= 0xE0) {
        return 3;
    }
    return byte >= 0xC0 ? 2 : 1;
}

// Splits at ";" outside quotes and escapes. An unclosed quote runs to the end.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\\') {
            // Steps over the escaped byte, so an escaped semicolon or quote has no effect here.
            ++i;
        } else if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // Runs even for an empty format, so there is at least one section and Custom can index the
    // first without a check.
    sections.push_back(format.substr(std::min(start, format.size())));
    return sections;
}

std::vector<Token> Tokenize(std::string_view section) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        switch (c) {
            case '#':
                tokens.push_back({TokenKind::Digit, {}});
                break;
            case '0':
                tokens.push_back({TokenKind::Zero, {}});
                break;
            case '.':
                tokens.push_back({TokenKind::Point, {}});
                break;
            case ',':
                tokens.push_back({TokenKind::Comma, {}});
                break;
            case '%':
                tokens.push_back({TokenKind::Percent, {}});
                break;
            case '\'':
            case '"': {
                const std::size_t close = section.find(c, i + 1);
                const std::size_t end = close == std::string_view::npos ? section.size() : close;
                tokens.push_back({TokenKind::Literal, section.substr(i + 1, end - i - 1)});
                i = end;
                break;
            }
            case '\\':
                if (i + 1 < section.size()) {
                    // Limited to the bytes left, in case the section ends in the middle of a
                    // character.
                    const std::size_t length = std::min(Utf8Length(section[i + 1]), section.size() - i - 1);
                    tokens.push_back({TokenKind::Literal, section.substr(i + 1, length)});
                    i += length;
                }
                break;
            case 'E':
            case 'e': {
                std::size_t j = i + 1;
                bool plus = false;
                if (j < section.size() && (section[j] == '+' || section[j] == '-')) {
                    plus = section[j] == '+';
                    ++j;
                }
                // Only a zero after the letter and optional sign makes an exponent. Otherwise the
                // letter alone becomes a literal and the sign is read on the next pass.
                if (j < section.size() && section[j] == '0') {
                    std::size_t end = j;
                    while (end < section.size() && section[end] == '0') {
                        ++end;
                    }
                    // Keeps the whole notation as text, because WriteCustom copies a second
                    // exponent out verbatim. For E+00 the sign flag is set and the minimum is two
                    // digits.
                    tokens.push_back({TokenKind::Exponent, section.substr(i, end - i), plus,
                                      std::min(static_cast<int>(end - j), kMaxExponentDigits)});
                    // Left on the last zero, since the loop moves on by one.
                    i = end - 1;
                } else {
                    tokens.push_back({TokenKind::Literal, section.substr(i, 1)});
                }
                break;
            }
            default:
                // The per mille sign takes three bytes in UTF-8. Other characters of several bytes
                // pass through as one literal per byte and come out unchanged.
                if (section.substr(i, kPermille.size()) == kPermille) {
                    tokens.push_back({TokenKind::Permille, {}});
                    i += kPermille.size() - 1;
                } else {
                    tokens.push_back({TokenKind::Literal, section.substr(i, 1)});
                }
                break;
        }
    }
    return tokens;
}

struct Layout {
    int integerPlaceholders = 0;
    int fractionPlaceholders = 0;
    int minIntegerDigits = 0;
    int minFractionDigits = 0;
    bool grouping = false;
    int scaleShift = 0;  // powers of ten from "%", "‰" and scaling commas
    bool scientific = false;
};

// Counts placeholders from left to right and notes where the point, the zeros and the commas fall
// among them; those positions yield the layout at the end.
Layout Analyze(const std::vector<Token>& tokens) {
    Layout layout;
    int placeholders = 0;
    int pointAt = -1;
    int firstZero = -1;
    int lastZeroEnd = 0;
    int commaAt = -1;
    int commaRun = 0;
    for (const Token& token : tokens) {
        switch (token.kind) {
            case TokenKind::Zero:
                if (firstZero < 0) {
                    firstZero = placeholders;
                }
                ++placeholders;
                lastZeroEnd = placeholders;
                break;
            case TokenKind::Digit:
                ++placeholders;
                break;
            case TokenKind::Point:
                // Only the first point counts, as in WriteCustom.
                if (pointAt < 0) {
                    pointAt = placeholders;
                }
                break;
            case TokenKind::Comma:
                // Only commas after a placeholder of the integer part count. A run of commas that is not
                // followed by a placeholder before the point scales; any other marks grouping.
                if (placeholders > 0 && pointAt < 0) {
                    if (commaAt == placeholders) {
                        ++commaRun;
                        break;
                    }
                    // A new run at a later place means a placeholder followed the earlier run, so
                    // that one was for grouping.
                    if (commaAt >= 0) {
                        layout.grouping = true;
                    }
                    commaAt = placeholders;
                    commaRun = 1;
                }
                break;
            case TokenKind::Percent:
                layout.scaleShift += 2;
                break;
            case TokenKind::Permille:
                layout.scaleShift += 3;
                break;
            case TokenKind::Exponent:
                layout.scientific = true;
                break;
            case TokenKind::Literal:
                break;
        }
    }
    // Without a point, all placeholders belong to the integer part, and commas at the end can
    // still scale.
    if (pointAt < 0) {
        pointAt = placeholders;
    }
    if (commaAt >= 0) {
        // The last run stands directly before the point, so each comma divides by a thousand:
        // "0,," has a run of 2 and shifts by -6, which turns 1234567 into 1.
        if (commaAt == pointAt) {
            layout.scaleShift -= 3 * commaRun;
        } else {
            layout.grouping = true;
        }
    }
    layout.integerPlaceholders = pointAt;
    layout.fractionPlaceholders = placeholders - pointAt;
    // From the first zero to the point each place is mandatory, even a "#". For "#,##0.00" there
    // are 4 integer placeholders with the first zero at 3, so at least 1 integer digit, and at
    // least 2 fraction digits.
    layout.minIntegerDigits = firstZero >= 0 && firstZero < pointAt ? pointAt - firstZero : 0;
    layout.minFractionDigits = lastZeroEnd > pointAt ? lastZeroEnd - pointAt : 0;
    return layout;
}

std::string WriteCustom(const Decimal& number, const std::vector<Token>& tokens, const Layout& layout,
                        bool writeSign) {
    const int digitCount = static_cast<int>(number.digits.size());
    const int placeholders = layout.integerPlaceholders;

    // The integer digits (right-aligned onto the integer placeholders) and the fraction digits after them.
    std::string integerDigits;
    std::string fractionDigits;
    int exponent = 0;
    // The leading digits fill the integer placeholders and the exponent makes up the difference:
    // 1234.5 in "00.0E+0" was rounded to 123, so it gives 12, then 3, with exponent 4 - 2 = 2,
    // written 12.3E+2.
    if (layout.scientific) {
        for (int i = 0; i < placeholders; ++i) {
            integerDigits += DigitAt(number, i);
        }
        if (digitCount > placeholders) {
            fractionDigits = number.digits.substr(static_cast<std::size_t>(placeholders));
        }
        exponent = digitCount == 0 ? 0 : number.scale - placeholders;
    } else {
        for (int i = 0; i < number.scale; ++i) {
            integerDigits += DigitAt(number, i);
        }
        // The zeros between the point and the first digit are implied by the scale, so 0.05 needs
        // the fraction digits 05.
        if (number.scale < 0) {
            fractionDigits = std::string(static_cast<std::size_t>(-number.scale), '0') + number.digits;
        } else if (number.scale < digitCount) {
            fractionDigits = number.digits.substr(static_cast<std::size_t>(number.scale));
        }
    }
    const int integerLength = static_cast<int>(integerDigits.size());

    std::string out = writeSign && number.negative ? "-" : "";
    // position: the digit's place counted from the right of the integer part, 1 for the units.
    const auto writeIntegerDigit = [&](int position, char digit) {
        out += digit;
        // Depends only on the place counted from the right, so the commas fall correctly whether a
        // digit comes from the overflow or from a placeholder.
        if (layout.grouping && position > 1 && (position - 1) % 3 == 0) {
            out += ',';
        }
    };
    bool overflowWritten = false;
    // Digits beyond the integer placeholders all go where the first placeholder (or the point) stands.
    const auto writeOverflow = [&] {
        if (overflowWritten) {
            return;
        }
        overflowWritten = true;
        // Writes what the placeholders cannot hold: 12345 in "#-##" has 3 places, so 12 goes first
        // and the result is 123-45.
        for (int position = integerLength; position > placeholders; --position) {
            writeIntegerDigit(position, integerDigits[static_cast<std::size_t>(integerLength - position)]);
        }
    };

    int integerIndex = 0;
    int fractionIndex = 0;
    bool pointSeen = false;
    bool exponentWritten = false;
    for (const Token& token : tokens) {
        switch (token.kind) {
            case TokenKind::Digit:
            case TokenKind::Zero:
                if (!pointSeen) {
                    writeOverflow();
                    // Counts down to 1 at the last integer placeholder, which lines the number up
                    // on the right.
                    const int position = placeholders - integerIndex++;
                    // Places left of the number get a zero only within the mandatory digits: 5 in
                    // "#00" writes nothing, then 0, then 5.
                    if (position <= integerLength) {
                        writeIntegerDigit(position,
                                          integerDigits[static_cast<std::size_t>(integerLength - position)]);
                    } else if (position <= layout.minIntegerDigits) {
                        writeIntegerDigit(position, '0');
                    }
                } else {
                    const int index = fractionIndex++;
                    if (index < static_cast<int>(fractionDigits.size())) {
                        out += fractionDigits[static_cast<std::size_t>(index)];
                    } else if (index < layout.minFractionDigits) {
                        out += '0';
                    }
                }
                break;
            case TokenKind::Point:
                if (!pointSeen) {
                    pointSeen = true;
                    // Needed when no integer placeholder came before the point: 12.5 in ".00"
                    // still writes 12 and gives 12.50.
                    writeOverflow();
                    // Leaves out the point when no fraction digit will follow, so 5 in "0.##" is
                    // written as 5.
                    if (layout.minFractionDigits > 0 ||
                        (layout.fractionPlaceholders > 0 && !fractionDigits.empty())) {
                        out += '.';
                    }
                }
                break;
            case TokenKind::Comma:
                break;
            case TokenKind::Percent:
                out += '%';
                break;
            case TokenKind::Permille:
                out += kPermille;
                break;
            case TokenKind::Literal:
                out += token.text;
                break;
            case TokenKind::Exponent:
                // Only the first exponent is filled in; later ones are copied as text.
                if (layout.scientific && !exponentWritten) {
                    exponentWritten = true;
                    AppendExponent(out, exponent, token.text[0], token.exponentDigits, token.exponentPlus);
                } else {
                    out += token.text;
                }
                break;
        }
    }
    return out;
}

std::string Custom(Decimal number, std::string_view format) {
    const std::vector<std::string_view> sections = SplitSections(format);
    // A missing or empty section falls back to the first.
    const auto pick = [&](std::size_t wanted) {
        return wanted < sections.size() && !sections[wanted].empty() ? wanted : std::size_t{0};
    };
    // Section 0 is for positive numbers, 1 for negative ones and 2 for zero.
    std::size_t chosen = pick(number.digits.empty() ? 2 : number.negative ? 1 : 0);
    std::vector<Token> tokens;
    Layout layout;
    while (true) {
        tokens = Tokenize(sections[chosen]);
        layout = Analyze(tokens);
        // Zero needs neither shift nor rounding. This also ends the second pass after a switch to
        // the zero section, so the loop runs at most twice.
        if (number.digits.empty()) {
            break;
        }
        number.scale += layout.scaleShift;
        // Scientific layouts round to a count of significant digits; the others round to decimals,
        // using the scale already shifted by percent signs and commas.
        RoundAt(number, layout.scientific ? layout.integerPlaceholders + layout.fractionPlaceholders
                                          : number.scale + layout.fractionPlaceholders);
        // A number that rounds to zero is written with the zero section when there is one.
        if (number.digits.empty() && pick(2) != chosen) {
            chosen = pick(2);
            continue;
        }
        break;
    }
    // Only the first section gets an automatic minus; the negative section supplies its own marks.
    // So -5 gives -5 with "0" but (5) with "0;(0)".
    return WriteCustom(number, tokens, layout, chosen == 0);
}

// ---- Entry points ----

bool RoundTrips(const std::string& text, double value, bool isFloat) {
    // A float's short text usually names a different double, so it has to be parsed and compared
    // as a float.
    if (isFloat) {
        return std::strtof(text.c_str(), nullptr) == static_cast<float>(value);
    }
    return std::strtod(text.c_str(), nullptr) == value;
}

std::string FormatFloating(double value, std::string_view format, bool isFloat) {
    // These must be handled before FromBinary, whose scan for the letter e would not find one in
    // the printed form.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    const int digits = isFloat ? kFloatDigits : kDoubleDigits;
    const int roundTripDigits = isFloat ? kFloatRoundTripDigits : kDoubleRoundTripDigits;
    const std::optional<StandardFormat> standard = ParseStandard(format);
    if (!standard) {
        return Custom(FromBinary(value, digits), format);
    }
    const int precision = standard->precision;
    const char exponentLetter = standard->lowerCase ? 'e' : 'E';
    switch (standard->letter) {
        case 'F':
            return FixedPoint(FromBinary(value, digits), precision < 0 ? 2 : precision, false, "");
        case 'N':
            return FixedPoint(FromBinary(value, digits), precision < 0 ? 2 : precision, true, "");
        case 'P':
            return Percent(FromBinary(value, digits), precision < 0 ? 2 : precision);
        case 'E': {
            const int decimals = precision < 0 ? 6 : precision;
            // The digit before the point counts too, so 15 decimals of a double need 16
            // significant digits, more than the usual 15, and the longer conversion is used.
            return Scientific(FromBinary(value, decimals > digits - 1 ? roundTripDigits : digits), decimals,
                              exponentLetter);
        }
        case 'G': {
            // G0 means the same as G without a precision.
            const int shown = precision < 1 ? digits : precision;
            return General(FromBinary(value, shown > digits ? roundTripDigits : digits), shown,
                           exponentLetter);
        }
        case 'R': {
            // Tries the short form first and falls back only when it does not read back exactly:
            // 0.1 stays 0.1, but the double sum of 0.1 and 0.2 is 0.3 in 15 digits, which is
            // another value, and becomes 0.30000000000000004.
            std::string text = General(FromBinary(value, digits), digits, 'E');
            if (RoundTrips(text, value, isFloat)) {
                return text;
            }
            return General(FromBinary(value, roundTripDigits), roundTripDigits, 'E');
        }
        default:
            assert(false && "NumberFormat: this standard format does not apply to floating-point values");
            return General(FromBinary(value, digits), digits, 'E');
    }
}

// The bits argument matters only to X, where the width decides how a negative value looks.
std::string FormatInteger(std::int64_t value, std::string_view format, int bits) {
    const std::optional<StandardFormat> standard = ParseStandard(format);
    if (!standard) {
        return Custom(FromInteger(value), format);
    }
    const int precision = standard->precision;
    const char exponentLetter = standard->lowerCase ? 'e' : 'E';
    switch (standard->letter) {
        case 'G':
            // With a precision the result may use an exponent, so 12345 with G2 gives 1.2E+04.
            // Without one, G writes all digits through the D case, where a precision of -1 or 0
            // adds no padding.
            if (precision >= 1) {
                return General(FromInteger(value), precision, exponentLetter);
            }
            [[fallthrough]];
        case 'D': {
            const std::uint64_t magnitude =
                value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
            std::string digits = std::to_string(magnitude);
            if (static_cast<int>(digits.size()) < precision) {
                // Pads the digits before the sign is added, so -42 with D5 gives -00042.
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            return value < 0 ? "-" + digits : digits;
        }
        case 'X': {
            // Shows the two's complement bits. Cutting to 32 bits first makes an int32 of -1 print
            // as eight F digits and not sixteen.
            const std::uint64_t pattern =
                bits == 32 ? static_cast<std::uint32_t>(value) : static_cast<std::uint64_t>(value);
            char buffer[24];
            std::snprintf(buffer, sizeof buffer, standard->lowerCase ? "%llx" : "%llX",
                          static_cast<unsigned long long>(pattern));
            std::string digits = buffer;
            if (static_cast<int>(digits.size()) < precision) {
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            return digits;
        }
        case 'F':
            return FixedPoint(FromInteger(value), precision < 0 ? 2 : precision, false, "");
        case 'N':
            return FixedPoint(FromInteger(value), precision < 0 ? 2 : precision, true, "");
        case 'P':
            return Percent(FromInteger(value), precision < 0 ? 2 : precision);
        case 'E':
            return Scientific(FromInteger(value), precision < 0 ? 6 : precision, exponentLetter);
        default:
            assert(false && "NumberFormat: this standard format does not apply to integers");
            return std::to_string(value);
    }
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format) {
    return FormatFloating(value, format, false);
}

std::string NumberFormat::Format(float value, std::string_view format) {
    // Widening to double is exact, and the flag keeps the float digit limits; with double limits
    // 0.1f would print as 0.100000001490116.
    return FormatFloating(static_cast<double>(value), format, true);
}

std::string NumberFormat::Format(std::int64_t value, std::string_view format) {
    return FormatInteger(value, format, 64);
}

std::string NumberFormat::Format(std::int32_t value, std::string_view format) {
    return FormatInteger(value, format, 32);
}

std::string NumberFormat::ToString(double value) {
    return Format(value, "G");
}

std::string NumberFormat::ToString(float value) {
    return Format(value, "G");
}

}  // namespace engine
