/*
 * Condenses the runs of one level into a row of rates and shares, and renders a list of such rows
 * as a Markdown table or as an SVG chart. Both renderings read the same rows and keep their order,
 * so table line and bar number match. The functions share no state and write no files; they hand
 * back strings for the caller to store.
 */
#include "tools/balance/report.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace balance {
namespace {

// Rounds to whole percents: a share of 0.333 becomes "33 %".
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", share * 100.0);
    return text;
}

// The format must hold exactly one conversion for a double; snprintf cuts the text at 31
// characters.
std::string number(double value, const char* format = "%.2f") {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Goes through the input once, character by character, so the ampersands it adds are not escaped
// again: "A<B" becomes "A&lt;B". Quotes stay as they are, which is fine for text between tags but
// not for attribute values.
std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

}  // namespace

Row summarise(const std::string& label, const std::vector<Run>& runs) {
    Row row;
    row.label = label;
    row.runs = static_cast<int>(runs.size());
    int plays = 0, won = 0;
    std::map<std::string, int> ends;
    std::vector<int> wonPlays;
    for (const Run& r : runs) {
        plays += r.plays;
        // A bool adds 1 or 0, so this counts the won matches.
        won += r.won;
        for (const auto& [phase, n] : r.ends)
            ends[phase] += n;
        if (r.won)
            wonPlays.push_back(r.plays);
    }
    if (row.runs > 0)
        row.winRate = static_cast<double>(won) / row.runs;
    // Without a single play the shares keep their 0.0 and nothing is divided by zero.
    if (plays > 0) {
        // The index operator gives 0 for a phase that did not occur. With 3 plays ended in "Goal"
        // out of 12 the share is 0.25. The keys must match the recorded phase names letter by
        // letter; a phase without a column still counts in plays, so the shares may add up to less
        // than 1.
        auto share = [&](const char* phase) { return static_cast<double>(ends[phase]) / plays; };
        row.goalsPerPlay = share("Goal");
        row.intercepted = share("Intersepted");
        row.saved = share("Save");
        row.outOfBounds = share("OutOfBounds");
        row.obstacle = share("Obstacle");
        row.time = share("Time");
    }
    if (!wonPlays.empty()) {
        std::sort(wonPlays.begin(), wonPlays.end());
        const std::size_t n = wonPlays.size();
        // Wins after 4, 6 and 9 plays give 6; wins after 4 and 7 give 0.5 * 11 = 5.5. With no win
        // the field keeps -1, which the table prints as a dash.
        row.medianPlays = n % 2 ? wonPlays[n / 2] : 0.5 * (wonPlays[n / 2 - 1] + wonPlays[n / 2]);
    }
    return row;
}

std::string markdown(const std::vector<Row>& rows, int seeds, float skill, int plays) {
    std::ostringstream out;
    out << "Built-in player, skill " << number(skill) << ", " << seeds
        << " seeds per level, one match each from a crafted record, no advertisements; a match "
           "not over after "
        << plays << " plays counts as not won.\n\n";
    out << "| level | runs | win rate | goals / play | intercepted | saved | out of bounds | "
           "obstacle | clock | median plays / won match |\n";
    out << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Row& r : rows) {
        out << "| " << r.label << " | " << r.runs << " | " << percent(r.winRate) << " | "
            << number(r.goalsPerPlay) << " | " << percent(r.intercepted) << " | "
            << percent(r.saved) << " | " << percent(r.outOfBounds) << " | " << percent(r.obstacle)
            << " | " << percent(r.time) << " | "
            << (r.medianPlays < 0 ? std::string("-") : number(r.medianPlays, "%.1f")) << " |\n";
    }
    return out.str();
}

std::string chart(const std::vector<Row>& rows) {
    // Bars of the win rate per level, a line of goals per play over them, both on 0..100 %.
    const int left = 60, top = 30, bar = 26, gap = 8, height = 260, bottom = 190;
    // Each row takes 34 units, so ten rows make 60 + 340 + 40 = 440.
    const int width = left + static_cast<int>(rows.size()) * (bar + gap) + 40;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
        << top + height + bottom << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << left
        << "\" y=\"18\" font-size=\"14\">Win rate (bars) and goals per "
           "play (line) by level</text>\n";
    for (int p = 0; p <= 100; p += 25) {
        // SVG counts y downwards, so heights are taken off the base line at 290: 25 % lies at 290
        // - 65 = 225. Multiplying before the integer division keeps the quarter steps exact.
        const int y = top + height - height * p / 100;
        svg << "<line x1=\"" << left << "\" x2=\"" << width - 20 << "\" y1=\"" << y << "\" y2=\""
            << y << "\" stroke=\"#ddd\"/>\n<text x=\"" << left - 8 << "\" y=\"" << y + 4
            << "\" text-anchor=\"end\">" << p << " %</text>\n";
    }
    std::string line;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const int x = left + static_cast<int>(i) * (bar + gap) + gap;
        const int h = static_cast<int>(height * r.winRate);
        svg << "<rect x=\"" << x << "\" y=\"" << top + height - h << "\" width=\"" << bar
            << "\" height=\"" << h << "\" fill=\"#3c9a4a\"/>\n";
        const int cx = x + bar / 2;
        svg << "<text transform=\"translate(" << cx + 4 << "," << top + height + 8
            << ") rotate(60)\">" << escaped(r.label) << "</text>\n";
        // Capped at 1.0 so that the line stays inside the 0 to 100 % scale.
        const int gy = top + height - static_cast<int>(height * std::min(1.0, r.goalsPerPlay));
        // The first point moves the pen and later ones draw to it: shares of 0.25 and 0.5 give
        // "M81 225 L115 160".
        line += (line.empty() ? "M" : " L") + std::to_string(cx) + " " + std::to_string(gy);
    }
    if (!line.empty())
        svg << "<path d=\"" << line << "\" fill=\"none\" stroke=\"#d4a017\" stroke-width=\"3\"/>\n";
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace balance
