/*
 * Holds the fixed column lists and table descriptions the roads look up: each Column pairs the
 * name the designer uses with the database column, a kind and, for texts, a declared byte length.
 * Every list is a function-local static, built on first call and kept for the program's life, so
 * the pointers stored in UploadTable and RecordTable stay valid. Lookups by table name go through
 * findUploadTable and findRecordTable, which ignore ASCII case, and lookups within a list go
 * through findColumn.
 */
#include "surveyd/catalogue.h"

#include "base/utf8.h"

namespace zerol::surveyd {

using K = ColKind;

const Columns& projectListColumns() {
    // Entries read wire name, database name, kind, then the declared byte length for Text, which
    // checkedText enforces on writes and rowsToPacket declares on the packet field; Owner's 25
    // bytes is the limit sign-up keeps company ids within.
    static const Columns c = {
        {"pid", "pid", K::Integer},
        {"wave", "wave", K::Integer},
        {"Project_desc", "project_desc", K::Text, 255},
        {"Client", "client", K::Text, 255},
        {"startdate", "startdate", K::Date},
        {"EndDate", "enddate", K::Date},
        {"memos", "memos", K::Memo},
        {"project_ACTIVE", "project_active", K::Flag},
        {"Owner", "owner", K::Text, 25},
        {"Create_Date", "create_date", K::Date},
        {"Lang", "lang", K::Text, 20},
        {"Project_open", "project_open", K::Flag},
    };
    return c;
}

const Columns& qdefColumns() {
    // Order matters: rowsToPacket takes row values by position, so a query must select these
    // columns in this order, as dbColumnList gives them.
    static const Columns c = {
        {"project_id", "project_id", K::Text, 25},
        {"Number", "number", K::Integer},
        {"Ord", "ord", K::Integer},
        {"Kind", "kind", K::Integer},
        {"FSize", "fsize", K::Integer},
        {"SyncB", "syncb", K::Integer},
        {"SyncC", "syncc", K::Integer},
        {"Flags", "flags", K::Integer},
        {"QName", "qname", K::Text, 20},
        {"Text", "qtext", K::Memo},
        {"ValidB", "validb", K::Memo},
        {"ValidC", "validc", K::Memo},
        {"Options", "options", K::Memo},
        {"ETCS", "etcs", K::Memo},
        {"Validations", "validations", K::Memo},
        {"Parent", "parent", K::Integer},
        {"First_Child", "first_child", K::Integer},
        {"Next_Sibling", "next_sibling", K::Integer},
        {"Battery", "battery", K::Memo},
        {"CodeFrame", "codeframe", K::Memo},
    };
    return c;
}

const Columns& codeFrameColumns() {
    static const Columns c = {
        {"Project_id", "project_id", K::Text, 25},
        {"QNumber", "qnumber", K::Integer},
        {"Ord", "ord", K::Integer},
        {"Code", "code", K::Integer},
        {"RText", "rtext", K::Memo},
        {"Lang", "lang", K::Text, 20},
    };
    return c;
}

const Columns& codeOptionColumns() {
    // Here the wire name pid stands for the database column project_id, while in the project list
    // pid is its own pid column.
    static const Columns c = {
        {"pid", "project_id", K::Text, 25},
        {"qno", "qno", K::Integer},
        {"Code", "code", K::Integer},
        {"OptionName", "optionname", K::Text, 255},
        {"OptionValue", "optionvalue", K::Memo},
    };
    return c;
}

const Columns& textColumns() {
    static const Columns c = {
        {"Project_id", "project_id", K::Text, 25},
        {"QNumber", "qnumber", K::Integer},
        {"Lang", "lang", K::Text, 20},
        {"QText", "qtext", K::Memo},
        {"Options", "options", K::Memo},
        {"CodeFrame", "codeframe", K::Memo},
        {"ValidC", "validc", K::Memo},
        {"Battery", "battery", K::Memo},
        {"ValidB", "validb", K::Memo},
        {"ETCS", "etcs", K::Memo},
    };
    return c;
}

const Columns& messageColumns() {
    static const Columns c = {
        {"status", "status", K::Integer},
        {"status_desc", "status_desc", K::Text, 64},
        {"Text", "text", K::Memo},
    };
    return c;
}

const Columns& openQuestionColumns() {
    static const Columns c = {
        {"Qno", "qno", K::Integer},
        {"QName", "qname", K::Text, 20},
        {"Answers", "answers", K::Integer},
    };
    return c;
}

const std::vector<UploadTable>& uploadTables() {
    // Each projectColumn is the wire name used in that table's own column list, so its spelling
    // and case follow that list: project_id, Project_id or pid.
    static const std::vector<UploadTable> t = {
        {"qdef", "qdef", &qdefColumns(), "project_id"},
        {"CodeFrames", "codeframes", &codeFrameColumns(), "Project_id"},
        {"CodeOptions", "codeoptions", &codeOptionColumns(), "pid"},
    };
    return t;
}

const UploadTable* findUploadTable(std::string_view field) {
    // The first upload whose field name equals field, case ignored, or null.
    for (const auto& u : uploadTables())
        if (equalsIgnoreCase(u.field, field)) return &u;
    return nullptr;
}

namespace {

const Columns& projectRecordColumns() {
    static const Columns c = [] {
        // Copies the project list and adds a second wire name for the same database column, so a
        // record may name the key as either pid or Project_id; findColumn returns whichever entry
        // matches the name given.
        Columns all = projectListColumns();
        // A new project record names its key "Project_id"; it is the pid.
        all.push_back({"Project_id", "pid", K::Integer});
        return all;
    }();
    return c;
}

const Columns& textRecordColumns() {
    static const Columns c = [] {
        Columns all = textColumns();
        // Only the copy changes; textColumns itself keeps Project_id as Text for dataset replies.
        all[0].kind = K::Integer; // the project id, sent as its decimal text
        return all;
    }();
    return c;
}

// These Text columns have no declared length, so checkedText sets no byte limit on them.
const Columns& userRecordColumns() {
    static const Columns c = {
        {"user_id", "company_id", K::Text},
        {"PW", "pw_hash", K::Text},
        {"E_Mail", "email", K::Text},
    };
    return c;
}

const Columns& solicitorRecordColumns() {
    static const Columns c = {
        {"Solicitor_id", "solicitor_id", K::Integer},
        {"Project_id", "project_id", K::Integer},
        {"Solicitor_Desc", "solicitor_desc", K::Text, 255},
        {"TARGET_N_COMPLETE", "target_n_complete", K::Integer},
        {"sol_active", "sol_active", K::Flag},
        {"Survey_method", "survey_method", K::Integer},
        {"Keycode", "keycode", K::Text, 64},
        {"start_date", "start_date", K::Date},
        {"end_date", "end_date", K::Date},
        {"Lang", "lang", K::Text, 20},
        {"Status", "status", K::Integer},
    };
    return c;
}

const Columns& sampleRecordColumns() {
    static const Columns c = {
        {"Project_id", "project_id", K::Integer},
        {"OID", "oid", K::Text, 255},
        {"solicitor_id", "solicitor_id", K::Integer},
        {"Respondent_id", "respondent_id", K::Integer},
        {"First_name", "first_name", K::Text, 255},
        {"Last_name", "last_name", K::Text, 255},
        {"Email", "email", K::Text, 255},
        {"Status", "status", K::Integer},
        {"Custom_Data", "custom_data", K::Memo},
        {"ETCS", "etcs", K::Memo},
        {"AskedQList", "askedqlist", K::Memo},
        {"PW", "pw", K::Text, 255},
        {"Interviewer_id", "interviewer_id", K::Text, 64},
    };
    return c;
}

const Columns& quotaRecordColumns() {
    static const Columns c = {
        {"Project_id", "project_id", K::Integer},
        {"Qno", "qno", K::Integer},
        {"Code", "code", K::Integer},
        {"Target_Finished", "target_finished", K::Integer},
    };
    return c;
}

} // namespace

const RecordTable* findRecordTable(std::string_view name) {
    // Fields read name, database table, columns, key, delete columns, project column, available;
    // users has no delete columns and no project column, and Solicitors, SampleList and Quota are
    // marked not available.
    static const std::vector<RecordTable> tables = {
        {"users", "users", &userRecordColumns(), {"user_id"}, {}, "", true},
        {"Projects",
         "projects",
         &projectRecordColumns(),
         {"pid", "wave"},
         {"pid", "wave"},
         "pid",
         true},
        {"TEXTS",
         "texts",
         &textRecordColumns(),
         {"Project_id", "QNumber", "Lang"},
         {},
         "Project_id",
         true},
        {"Solicitors",
         "solicitors",
         &solicitorRecordColumns(),
         {"Project_id", "Solicitor_id"},
         {"Project_id", "Solicitor_id"},
         "Project_id",
         false},
        {"SampleList",
         "samplelist",
         &sampleRecordColumns(),
         {"Project_id", "Respondent_id"},
         {"Project_id", "Respondent_id"},
         "Project_id",
         false},
        {"Quota",
         "quota",
         &quotaRecordColumns(),
         {"Project_id", "Qno", "Code"},
         {},
         "Project_id",
         false},
    };
    // A linear scan over six entries; the first whose name matches with ASCII case ignored is
    // returned, and an unknown name gives null.
    for (const auto& t : tables)
        if (equalsIgnoreCase(t.name, name)) return &t;
    return nullptr;
}

} // namespace zerol::surveyd
