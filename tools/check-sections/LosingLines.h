#pragma once
// The losing lines of the section checker: each section's SectionLosingLine components
// (strokes a careless player would draw), replayed in place of its reference solution, must
// not win the section.
#include <string>
#include <vector>

struct AutoplayResult;
class Section;
class SectionLosingLine;

namespace LosingLines {

// The losing lines on `section` (a template prototype) and below it, in hierarchy order.
std::vector<const SectionLosingLine*> Of(const Section& section);

// Makes the prototype's SectionSolution play losing line `index` from now on, so that every
// instance made afterwards plays it; false with `error` when there is no such line or no
// solution to replace.
bool Apply(Section& section, size_t index, std::string& error);

// True when the level's first play of the section named `section` was not won (the line
// lost, as planned); `outcome` says what happened to it.
bool Lost(const AutoplayResult& result, const std::string& section, std::string& outcome);

}  // namespace LosingLines
