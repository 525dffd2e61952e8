/*
 * Finds the losing lines authored under a section prototype, puts one in place of its solution,
 * and later judges the bot's results by section name. Of fixes the order that Apply's index refers
 * to. Apply edits the prototype itself, so it must run before the level makes its instances.
 */
#include "LosingLines.h"

#include "engine/core/GameObject.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/SectionLosingLine.h"
#include "game/autoplay/SectionSolution.h"
#include "game/level/Section.h"

std::vector<const SectionLosingLine*> LosingLines::Of(const Section& section) {
    std::vector<const SectionLosingLine*> lines;
    for (const SectionLosingLine* line :
         section.gameObject()->GetComponentsInChildren<SectionLosingLine>(true))
        lines.push_back(line);
    return lines;
}

bool LosingLines::Apply(Section& section, size_t index, std::string& error) {
    const std::vector<const SectionLosingLine*> lines = Of(section);
    SectionSolution* solution = section.gameObject()->GetComponentInChildren<SectionSolution>(true);
    // Both checks come before ApplyTo, so a failed call leaves the prototype unchanged.
    if (index >= lines.size() || !solution) {
        error = index >= lines.size() ? "no losing line " + std::to_string(index)
                                      : "no SectionSolution to replace";
        return false;
    }
    lines[index]->ApplyTo(*solution);
    return true;
}

bool LosingLines::Lost(const AutoplayResult& result, const std::string& section, std::string& outcome) {
    for (const AutoplaySectionResult& played : result.played) {
        if (played.name != section) continue;
        outcome = played.won ? "won" : "lost (" + played.reason + ")";
        return !played.won;
    }
    // No result carries the section's name; that counts as not lost, whatever the level did.
    outcome = "not played (" + (result.won ? std::string("level won") : "level lost: " + result.reason) + ")";
    return false;
}
