// Every question, message and listing layout of the randomization-plan
// program, in the edit notation.
#pragma once

#include "console/format_text.h"

namespace torlesk::formats {

using console::FormatText;

// ---- Session file and seeds -----------------------------------------------
inline constexpr FormatText kSaveQuestion{
    "(/' Do you wish to save the results of this session?  ','(Y or N):  '$)"};
inline constexpr FormatText kEnterFilename{"(' Enter filename:  '$)"};
inline constexpr FormatText kSeedsQuestion{
    "(/' Do you wish to enter the random number generator''s',"
    "' seeds yourself? (Y or N):  '$)"};
inline constexpr FormatText kEnterSeeds{
    "(/' Enter three seeds between 1 and 30000 separated',' by commas:')"};
inline constexpr FormatText kInitialSeeds{
    "(/' The initial seeds for the random number generator',' are:  '/10X,3I15)"};

// ---- Plan description -----------------------------------------------------
inline constexpr FormatText kNumberOfBlocks{
    "(/' Enter the number of blocks [.LE.',I2,']:  '$)"};
inline constexpr FormatText kBlockLabels{"(' Enter block labels, one per line:')"};
inline constexpr FormatText kSubjectsPerBlock{
    "(/' Enter number of subjects per block:  '$)"};
inline constexpr FormatText kAssignOrPermute{
    "(/' Do you wish to assign treatments to subjects (A),'/"
    "'         or permute treatments within subject (P)?:  '$)"};
inline constexpr FormatText kNumberOfTreatments{
    "(/' Enter the number of treatments [.LE.',I2,']:  '$)"};
inline constexpr FormatText kTreatmentLabels{
    "(' Enter treatment labels, one per line:')"};
inline constexpr FormatText kAssignmentMode{
    "(/' Are treatments:'//"
    "'      1 -- assigned at random without any forced balancing,'/"
    "'      2 -- assigned at random with an equal number per' ' treatment, or'/"
    "'      3 -- assigned at random with a prespecified number per',"
    "' treatment?:  '$)"};
inline constexpr FormatText kSubjectsDoNotMesh{
    "(/'** Numbers of subjects and treatments do not mesh'/)"};
inline constexpr FormatText kCountsPerTreatment{
    "(' Enter the number of subjects for each treatment:  '$)"};
inline constexpr FormatText kTotalDoNotMesh{
    "(/'** Total number of subjects and number of subjects'/"
    "'     per treatment do not mesh.'/)"};
inline constexpr FormatText kNumberOfPermuted{
    "(/' Enter the number of treatments [.LE.',I1,']:  '$)"};
inline constexpr FormatText kPermutationMode{
    "(' Are permutations:'//"
    "'      1 -- assigned at random without any forced balancing' ' or'/"
    "'      2 -- assigned at random with an equal number of',' each?:  '$)"};

// ---- Reading answers ------------------------------------------------------
inline constexpr FormatText kOneLetter{"(A1)"};
inline constexpr FormatText kText{"(A)"};

// ---- The listing ----------------------------------------------------------
inline constexpr FormatText kBlockHeading{"(////5X,A40)"};
inline constexpr FormatText kGroupOpening{"(///)"};
inline constexpr FormatText kAssignmentRow{"(8X,I3,'.',5X,A15,10X,I3,'.',5X,A15)"};
inline constexpr FormatText kPermutationRow{
    "(8X,I3,'.',5X,A15,5X,A15,5X,A15,:/(25X,A15,5X,A15,5X,A15))"};

// ---- Stop messages --------------------------------------------------------
inline constexpr const char* kTooManySubjects = "Too many subjects...recompile";
inline constexpr const char* kNormalEnd = " ";

}  // namespace torlesk::formats
