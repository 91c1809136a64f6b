// Every layout QUINDO writes and every text it reads with, in one place.
#pragma once

#include "console/format_text.h"

namespace quindo::formats {

// --- Reading answers ----------------------------------------------------------
inline constexpr console::FormatText kAnswerCharacter{"(A1)"};
inline constexpr console::FormatText kTextLine{"(A)"};
inline constexpr console::FormatText kWholeNumber{"(BN,I10)"};

// --- Banner -------------------------------------------------------------------
inline constexpr console::FormatText kBanner{
    "(//36X,'QUINDO'/23X,'A Program to Construct EMS Tables'/34X,'Version 1.0'/"
    "31X,'September 2, 1985'//"
    "18X,'Expected mean squares for balanced designs'/"
    "18X,'Crossed and nested factors, fixed or random'/"
    "18X,'Up to 10 factors and 49 terms in each model'/"
    "18X,'Equal numbers of observations in every cell'/"
    "18X,'Results on the screen and in a session file')"};

// --- Session file -------------------------------------------------------------
inline constexpr console::FormatText kSaveQuestion{
    "(//' Do you wish to save the results of this session?  ','[N]:  '$)"};
inline constexpr console::FormatText kFileNamePrompt{"(' Enter output filename:  '$)"};

// --- The model ----------------------------------------------------------------
inline constexpr console::FormatText kModelInstructions{
    "(///' Models are entered in the form:'//'             A + B(A) + C + AC + B(A)C'//"
    "' Terms must be separated by ''+'' or '','' ;','  blanks are optional.'/"
    "' Grand mean and error term are NOT stated explicitly.'//' Enter the model:'/)"};
inline constexpr console::FormatText kModelCopy{"(1X,A79)"};
inline constexpr console::FormatText kEmptyLine{"(' ')"};
inline constexpr console::FormatText kFactorLimit{"(/' ONLY ',I2,' FACTORS ARE ALLOWED IN THE MODEL.'/)"};
inline constexpr console::FormatText kTermLimit{"(/' ONLY ',I2,' TERMS ARE ALLOWED IN THE MODEL.'/)"};
inline constexpr console::FormatText kUnmatchedParenthesis{
    "(/' A FACTOR LETTER FOLLOWS AN UNMATCHED '')'' IN THE MODEL.'/)"};
inline constexpr console::FormatText kReplicateLetterTyped{"(/' ''?'' IS NOT A FACTOR LETTER.'/)"};

// --- Factors ------------------------------------------------------------------
inline constexpr console::FormatText kLevelsPrompt{"(' Enter the number of levels of ',A1,' :  '$)"};
inline constexpr console::FormatText kCountCopy{"(1X,I4)"};
inline constexpr console::FormatText kKindPrompt{"(' Is the factor ',A1,' fixed (F) or random (R)?  '$)"};
inline constexpr console::FormatText kKindCopy{"(3X,A1)"};
inline constexpr console::FormatText kObservationsPrompt{
    "(/' Enter the number of observations per cell:  '$)"};

// --- Listing ------------------------------------------------------------------
inline constexpr console::FormatText kEmsStatement{
    "(/1X,'EMS(',A11,' =',I4,' * ',A10:' +',I4,' * ',A10:' +',I4,' * ',A10:' +',"
    "(/18X,I4,' * ',A10:' +',I4,' * ',A10:' +',I4,' * ',A10:' +'))"};

// --- Going on -----------------------------------------------------------------
inline constexpr console::FormatText kContinueQuestion{"(/' Do you wish to continue?  [N]:  '$)"};

}  // namespace quindo::formats
