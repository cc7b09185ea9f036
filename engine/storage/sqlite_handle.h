#pragma once
#include <sqlite3.h>

#include <memory>

// Owning handles for SQLite objects, so no early return or exception leaks a connection or statement.
namespace engine::storage {

struct SqliteCloser {
    // close_v2 tolerates statements still open: it closes the connection once they are finalized.
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;

struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Resets a statement and drops its bindings when a step is done with it, so a failed step never
// leaves a statement holding a read lock or a stale parameter for the next use.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement;
};

}  // namespace engine::storage
