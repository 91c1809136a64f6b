// Every question, message and listing layout of the randomization-plan
// program, in the edit notation.
#pragma once

#include "console/format_text.h"

namespace torlesk::formats {

using console::format_text;

// ---- Session file and seeds -----------------------------------------------
inline constexpr auto kSaveQuestion =
    format_text<"(/' Do you wish to save the results of this session?  ','(Y or N):  '$)">;
// The closing $ holds the cursor on the line, so the answer is typed right after the question.
inline constexpr auto kEnterFilename = format_text<"(' Enter filename:  '$)">;
// A doubled quote inside a literal prints one apostrophe, here in "generator's".
inline constexpr auto kSeedsQuestion = format_text<
    "(/' Do you wish to enter the random number generator''s',"
    "' seeds yourself? (Y or N):  '$)">;
// Both bounds are exclusive, matching smallest_typed_seed (2) and largest_typed_seed (29999);
// change the wording together with them. Without a $ the seeds are typed on the next line.
inline constexpr auto kEnterSeeds =
    format_text<"(/' Enter three seeds between 1 and 30000 separated',' by commas:')">;
inline constexpr auto kInitialSeeds =
    format_text<"(/' The initial seeds for the random number generator',' are:  '/10X,3I15)">;

// ---- Plan description -----------------------------------------------------
inline constexpr auto kNumberOfBlocks =
    format_text<"(/' Enter the number of blocks [.LE.',I2,']:  '$)">;
inline constexpr auto kBlockLabels = format_text<"(' Enter block labels, one per line:')">;
inline constexpr auto kSubjectsPerBlock =
    format_text<"(/' Enter number of subjects per block:  '$)">;
inline constexpr auto kAssignOrPermute = format_text<
    "(/' Do you wish to assign treatments to subjects (A),'/"
    "'         or permute treatments within subject (P)?:  '$)">;
inline constexpr auto kNumberOfTreatments =
    format_text<"(/' Enter the number of treatments [.LE.',I2,']:  '$)">;
inline constexpr auto kTreatmentLabels = format_text<"(' Enter treatment labels, one per line:')">;
// The numbers shown are the values of PlanState's assignment_mode, so the choices cannot be
// renumbered here alone.
inline constexpr auto kAssignmentMode = format_text<
    "(/' Are treatments:'//"
    "'      1 -- assigned at random without any forced balancing,'/"
    "'      2 -- assigned at random with an equal number per' ' treatment, or'/"
    "'      3 -- assigned at random with a prespecified number per',"
    "' treatment?:  '$)">;
inline constexpr auto kSubjectsDoNotMesh =
    format_text<"(/'** Numbers of subjects and treatments do not mesh'/)">;
inline constexpr auto kCountsPerTreatment =
    format_text<"(' Enter the number of subjects for each treatment:  '$)">;
inline constexpr auto kTotalDoNotMesh = format_text<
    "(/'** Total number of subjects and number of subjects'/"
    "'     per treatment do not mesh.'/)">;
// I1 has room for one digit, enough for max_permuted (5); a limit of 10 or more would print as an
// asterisk.
inline constexpr auto kNumberOfPermuted =
    format_text<"(/' Enter the number of treatments [.LE.',I1,']:  '$)">;
inline constexpr auto kPermutationMode = format_text<
    "(' Are permutations:'//"
    "'      1 -- assigned at random without any forced balancing' ' or'/"
    "'      2 -- assigned at random with an equal number of',' each?:  '$)">;

// ---- The listing ----------------------------------------------------------
inline constexpr auto kBlockHeading = format_text<"(////5X,A40)">;
// Three slashes plus the statement's own record make four empty lines.
inline constexpr auto kGroupOpening = format_text<"(///)">;
// Two subjects per line, 66 columns in all. I3 holds subject numbers up to 999, above max_subjects
// (400), and A15 is the full width of a TreatmentLabel.
inline constexpr auto kAssignmentRow = format_text<"(8X,I3,'.',5X,A15,10X,I3,'.',5X,A15)">;
// The colon ends the output once the labels run out, so three treatments or fewer leave no empty
// second line. With five, the last two go on a second line indented 25 columns; that line's three
// places would end exactly at column 80.
inline constexpr auto kPermutationRow =
    format_text<"(8X,I3,'.',5X,A15,5X,A15,5X,A15,:/(25X,A15,5X,A15,5X,A15))">;

// ---- Stop messages --------------------------------------------------------
inline constexpr const char* kTooManySubjects = "Too many subjects...recompile";
// Plain text rather than edit notation, and a single blank rather than an empty string.
inline constexpr const char* kNormalEnd = " ";

}  // namespace torlesk::formats
