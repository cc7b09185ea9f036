/*
 * Turns table problems into readable text and routes them by mode, either to the log or into a
 * list that a report can read afterwards.
 */
#include "game/balance/table_diagnostics.h"

#include <algorithm>

#include "engine/log/log.h"

namespace game::balance {

std::string TableIssue::Describe() const {
    std::string s = csvFormat ? "Error in CSV table. Table name: " + table : "Table \"" + table + "\"";
    if (!rowKey.empty()) s += ", row \"" + rowKey + "\"";
    if (line > 0) s += rowKey.empty() ? ", line " + std::to_string(line) : " (line " + std::to_string(line) + ")";
    if (!column.empty()) s += ", column \"" + column + "\"";
    // The flag, not the text, decides, so an empty offending cell still shows as text "".
    if (hasText) s += ", text \"" + text + "\"";
    s += ": " + problem;
    return s;
}

void TableDiagnostics::Error(TableIssue issue) {
    issue.severity = TableIssue::Severity::Error;
    if (_mode == Mode::Stop) {
        engine::log::Error(issue.Describe());
        // The issue is moved away here, so it has to be logged first.
        throw TableError(std::move(issue));
    }
    _issues.push_back(std::move(issue));
}

void TableDiagnostics::Warning(TableIssue issue) {
    issue.severity = TableIssue::Severity::Warning;
    if (_mode == Mode::Stop) engine::log::Warning(issue.Describe());
    // Warnings are kept in both modes, unlike errors, which are stored only when collecting.
    _issues.push_back(std::move(issue));
}

std::size_t TableDiagnostics::ErrorCount() const {
    return static_cast<std::size_t>(std::count_if(_issues.begin(), _issues.end(), [](const TableIssue& i) {
        return i.severity == TableIssue::Severity::Error;
    }));
}

}  // namespace game::balance
