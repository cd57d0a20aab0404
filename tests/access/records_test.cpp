/*
 * Checks the record classes on their own, with no server: the query string and SQL statement they
 * build, the table name, key and starting lines that TProject and TSolicitor get from
 * construction, and how LoadFromDataSet copies the current row of a MemTable. The last test loads
 * two rows in turn into one project, so the second load must replace all of the first row's
 * values.
 */
#include "access/records.h"

#include <gtest/gtest.h>

using namespace zerol;

TEST(Records, QueryString) {
    TProject project("acme");
    // A fresh project has an empty Matching, so that parameter stays empty while Returning carries
    // the key.
    EXPECT_EQ(project.QueryString(), "TableName=Projects&Matching=&Returning=Project_id");
    TZRRecord quota("Quota");
    quota.Matching = "pid, QID";
    // The space after the comma comes out as %20 and the rest of Matching is kept as written, so
    // "pid, QID" becomes "pid,%20QID".
    EXPECT_EQ(quota.QueryString(), "TableName=Quota&Matching=pid,%20QID&Returning=");
}

TEST(Records, UpdateSQLString) {
    TZRRecord t("T");
    EXPECT_EQ(t.UpdateSQLString(), "update or insert into T () values ()");
    t.setValue("a", "1");
    // A non-empty value appears only as the named parameter :a, so its text never enters the
    // statement.
    EXPECT_EQ(t.UpdateSQLString(), "update or insert into T (a) values (:a)");
    t.setValue("a", "");
    // An empty value becomes a literal null instead of a parameter, and its column stays in the
    // list.
    EXPECT_EQ(t.UpdateSQLString(), "update or insert into T (a) values (null)");

    // Values never enter the statement, however they look.
    TSolicitor s;
    s.Matching = "Solicitor_id";
    s.setValue("Solicitor_id", "5");
    s.setValue("Name", "x'); drop table Solicitors; --");
    s.setValue("Memo", "");
    // Matching and Returning clauses are added because this record sets both; Name enters only as
    // :Name, and the empty Memo enters as null.
    EXPECT_EQ(s.UpdateSQLString(), "update or insert into Solicitors (Solicitor_id,Name,Memo) "
                                   "values (:Solicitor_id,:Name,null)"
                                   " Matching (Solicitor_id) Returning Solicitor_id");
}

TEST(Records, ProjectStartsWithItsOwnLines) {
    // The owner comes out upper-cased: ASCII letters change and the non-ASCII bytes stay as they
    // are.
    TProject p("acme-\xC3\xA9t\xC3\xA9 7");
    EXPECT_EQ(p.TableName, "Projects");
    EXPECT_EQ(p.Returning, "Project_id");
    EXPECT_EQ(p.Matching, "");
    // A new project starts with exactly these four lines in this order, with an empty Project_id
    // and Wave 0.
    EXPECT_EQ(p.lines(), (std::vector<std::string>{"Owner=ACME-\xC3\xA9T\xC3\xA9 7",
                                                   "Project_id=", "Wave=0", "Lang=Default"}));
    EXPECT_TRUE(p.Memos.empty());
    EXPECT_TRUE(p.strictDelimiter);

    // The string given to TSolicitor shows up nowhere: it starts with no lines.
    TSolicitor s("ignored");
    EXPECT_EQ(s.TableName, "Solicitors");
    EXPECT_EQ(s.Returning, "Solicitor_id");
    EXPECT_TRUE(s.empty());
}

namespace {

// Two rows chosen for their edge cases: the first has a null Client and a two-line memo, the
// second an empty memo.
void fillProjects(MemTable& t) {
    t.addField("pid", FieldType::Integer);
    t.addField("Project_desc", FieldType::String, 100);
    t.addField("Memos", FieldType::Memo);
    t.addField("project_ACTIVE", FieldType::Boolean);
    t.addField("Client", FieldType::String, 50);
    t.open();
    // nullptr leaves Client null, and it loads as an empty value.
    t.appendRecord({17, "Brand survey", "first line\r\nsecond line", true, nullptr});
    t.appendRecord({18, "Empty memo", "", false, "Bolt"});
}

} // namespace

TEST(Records, LoadFromDataSetTakesTheCurrentRow) {
    MemTable t;
    fillProjects(t);
    t.first();
    TProject p("acme");
    p.LoadFromDataSet(t);
    // Booleans load as True or False, and the memo stays one line that keeps its CRLF.
    EXPECT_EQ(p.lines(), (std::vector<std::string>{"pid=17", "Project_desc=Brand survey",
                                                   "Memos=first line\r\nsecond line",
                                                   "project_ACTIVE=True", "Client="}));
    // Memos also gets the memo split at CRLF, giving two lines here.
    EXPECT_EQ(p.Memos.lines(), (std::vector<std::string>{"first line", "second line"}));

    t.next();
    p.LoadFromDataSet(t);
    // The second load replaces the values: the Memos line keeps its place at index 2 with an empty
    // value, and the Memos list is emptied.
    EXPECT_EQ(p.value("Memos"), "");
    EXPECT_EQ(p.indexOfName("Memos"), 2);
    EXPECT_TRUE(p.Memos.empty());

    // Built from a data set, a solicitor takes every field of the current row, the second row
    // here, whatever their names.
    TSolicitor s(t);
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"pid=18", "Project_desc=Empty memo", "Memos=",
                                                   "project_ACTIVE=False", "Client=Bolt"}));
}
