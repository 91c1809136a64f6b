// Every layout QUINDO writes and every text it reads with, in one place.
#pragma once

#include "console/format_text.h"

namespace quindo::formats {

// --- Banner -------------------------------------------------------------------
inline constexpr auto kBanner = console::format_text<
    "(//36X,'QUINDO'/23X,'A Program to Construct EMS Tables'/34X,'Version 1.0'/"
    "31X,'September 2, 1985'//"
    "18X,'Expected mean squares for balanced designs'/"
    "18X,'Crossed and nested factors, fixed or random'/"
    "18X,'Up to 10 factors and 49 terms in each model'/"
    "18X,'Equal numbers of observations in every cell'/"
    "18X,'Results on the screen and in a session file')">;

// --- Session file -------------------------------------------------------------
inline constexpr auto kSaveQuestion =
    console::format_text<"(//' Do you wish to save the results of this session?  ','[N]:  '$)">;
// The closing $ holds back the line end, so the answer is typed on the same line as the prompt.
inline constexpr auto kFileNamePrompt = console::format_text<"(' Enter output filename:  '$)">;

// --- The model ----------------------------------------------------------------
inline constexpr auto kModelInstructions = console::format_text<
    "(///' Models are entered in the form:'//'             A + B(A) + C + AC + B(A)C'//"
    "' Terms must be separated by ''+'' or '','' ;','  blanks are optional.'/"
    "' Grand mean and error term are NOT stated explicitly.'//' Enter the model:'/)">;
// The width must keep up with formula_length: A79 would write only the first 79 characters of a
// longer formula.
inline constexpr auto kModelCopy = console::format_text<"(1X,A79)">;
inline constexpr auto kEmptyLine = console::format_text<"(' ')">;
// I2 has room for two digits, enough for max_declared_factors (10) and, in the next layout,
// max_typed_terms (49); a limit of 100 would show as two asterisks. The slashes set the message
// apart on the screen, and refusal_text drops the blank lines they leave when it joins the message
// into one line.
inline constexpr auto kFactorLimit =
    console::format_text<"(/' ONLY ',I2,' FACTORS ARE ALLOWED IN THE MODEL.'/)">;
inline constexpr auto kTermLimit =
    console::format_text<"(/' ONLY ',I2,' TERMS ARE ALLOWED IN THE MODEL.'/)">;
// Inside quoted text two apostrophes stand for one, so this shows ')' in single quotes, and that
// parenthesis is text rather than the end of a group.
inline constexpr auto kUnmatchedParenthesis =
    console::format_text<"(/' A FACTOR LETTER FOLLOWS AN UNMATCHED '')'' IN THE MODEL.'/)">;
inline constexpr auto kReplicateLetterTyped =
    console::format_text<"(/' ''?'' IS NOT A FACTOR LETTER.'/)">;

// --- Factors ------------------------------------------------------------------
inline constexpr auto kLevelsPrompt =
    console::format_text<"(' Enter the number of levels of ',A1,' :  '$)">;
// The number is right-aligned in four columns after one blank: 12 goes out as three blanks and 12,
// while 10000 does not fit and shows as four asterisks.
inline constexpr auto kCountCopy = console::format_text<"(1X,I4)">;
inline constexpr auto kKindPrompt =
    console::format_text<"(' Is the factor ',A1,' fixed (F) or random (R)?  '$)">;
// Three blanks put the one-character kind in column 4.
inline constexpr auto kKindCopy = console::format_text<"(3X,A1)">;
inline constexpr auto kObservationsPrompt =
    console::format_text<"(/' Enter the number of observations per cell:  '$)">;

// --- Listing ------------------------------------------------------------------
inline constexpr auto kEmsStatement = console::format_text<
    "(/1X,'EMS(',A11,' =',I4,' * ',A10:' +',I4,' * ',A10:' +',I4,' * ',A10:' +',"
    "(/18X,I4,' * ',A10:' +',I4,' * ',A10:' +',I4,' * ',A10:' +'))">;

// --- Going on -----------------------------------------------------------------
inline constexpr auto kContinueQuestion =
    console::format_text<"(/' Do you wish to continue?  [N]:  '$)">;

}  // namespace quindo::formats
