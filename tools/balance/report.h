#pragma once
// What the balance report makes of the runs: one row per level, as a Markdown table and an SVG
// chart.
#include <map>
#include <string>
#include <vector>

namespace balance {

// One match played from a crafted record.
struct Run {
    bool won = false;
    int plays = 0;
    std::map<std::string, int> ends;  // plays by the phase they ended in
};

struct Row {
    std::string label;
    int runs = 0;
    double winRate = 0.0;
    double goalsPerPlay = 0.0;
    // Shares of all plays that ended in each way.
    double intercepted = 0.0, saved = 0.0, outOfBounds = 0.0, obstacle = 0.0, time = 0.0;
    double medianPlays = -1.0;  // of the won matches; -1 without one
};

Row summarise(const std::string& label, const std::vector<Run>& runs);
std::string markdown(const std::vector<Row>& rows, int seeds, float skill, int plays);
std::string chart(const std::vector<Row>& rows);

}  // namespace balance
