#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace game::balance {

// One problem found in the balance tables, with everything a designer needs to find the cell.
struct TableIssue {
    enum class Severity { Error, Warning };

    Severity severity = Severity::Error;
    std::string table;
    std::string rowKey;
    std::size_t line = 0;  // 0: unknown or not about one line
    std::string column;
    std::string text;      // the offending text, when there is one
    bool hasText = false;
    std::string problem;
    bool csvFormat = false;  // a malformed text file rather than a bad value

    static TableIssue About(std::string table, std::string problem) {
        TableIssue issue;
        issue.table = std::move(table);
        issue.problem = std::move(problem);
        return issue;
    }
    TableIssue& AtRow(std::string key, std::size_t atLine) {
        rowKey = std::move(key);
        line = atLine;
        return *this;
    }
    TableIssue& AtLine(std::size_t atLine) {
        line = atLine;
        return *this;
    }
    TableIssue& AtColumn(std::string name) {
        column = std::move(name);
        return *this;
    }
    TableIssue& WithText(std::string offending) {
        text = std::move(offending);
        hasText = true;
        return *this;
    }
    TableIssue& AsCsvFormat() {
        csvFormat = true;
        return *this;
    }

    // "Table "Characters", row "Knight" (line 4), column "Dmg_Base", text "abc": not a number";
    // malformed files keep the prefix "Error in CSV table. Table name: ".
    std::string Describe() const;
};

class TableError : public std::runtime_error {
public:
    explicit TableError(TableIssue issue) : std::runtime_error(issue.Describe()), _issue(std::move(issue)) {}
    const TableIssue& Issue() const { return _issue; }

private:
    TableIssue _issue;
};

// Where table problems go. At start-up (Stop) the first error is logged and thrown, which stops
// start-up, and warnings are logged. The designer's check (Collect) keeps every problem and goes on
// with a zero in place of a broken number, so one run lists them all.
class TableDiagnostics {
public:
    enum class Mode { Stop, Collect };

    explicit TableDiagnostics(Mode mode = Mode::Stop) : _mode(mode) {}

    Mode GetMode() const { return _mode; }
    void Error(TableIssue issue);
    void Warning(TableIssue issue);

    const std::vector<TableIssue>& Issues() const { return _issues; }
    std::size_t ErrorCount() const;
    std::size_t WarningCount() const { return _issues.size() - ErrorCount(); }

private:
    Mode _mode;
    std::vector<TableIssue> _issues;
};

}  // namespace game::balance
