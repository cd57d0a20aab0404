-- The whole store of the survey server, for SQLite and PostgreSQL alike.
-- Ids are BIGINT, codes INTEGER, Boolean flags INTEGER 0/1, and dates ISO
-- texts ('YYYY-MM-DD HH:MM:SS'), so that both back ends read and write the
-- same statements. Project ids are the integer pid of table projects.

-- Company accounts: a company exists from its sign-up on; its users log in
-- with their e-mail and password.
CREATE TABLE companies (
    company_id  TEXT PRIMARY KEY,
    created     TEXT NOT NULL
);

CREATE TABLE users (
    company_id  TEXT NOT NULL,
    email       TEXT NOT NULL,
    email_key   TEXT NOT NULL,           -- lower-cased e-mail, for the look-up
    pw_hash     TEXT NOT NULL,           -- Argon2id, in the encoded string form
    created     TEXT NOT NULL,
    PRIMARY KEY (company_id, email_key)
);

-- Only a hash of the cookie value is kept, so that a copy of the database
-- does not hand out live sessions.
CREATE TABLE sessions (
    token_hash  TEXT PRIMARY KEY,
    company_id  TEXT NOT NULL,
    email       TEXT NOT NULL,
    created     BIGINT NOT NULL,         -- Unix seconds
    expires     BIGINT NOT NULL
);
CREATE INDEX sessions_expires ON sessions (expires);

-- Named counters: "PID" for project ids, "RID_<pid>" for respondent ids,
-- "OC_<pid>" for open-answer codes, "SID_<pid>" for solicitor ids. value is
-- the last value handed out.
CREATE TABLE sequences (
    name   TEXT PRIMARY KEY,
    value  BIGINT NOT NULL
);

-- One row per project wave.
CREATE TABLE projects (
    pid             BIGINT NOT NULL,
    wave            INTEGER NOT NULL DEFAULT 0,
    project_desc    TEXT,
    client          TEXT,
    startdate       TEXT,
    enddate         TEXT,
    memos           TEXT,
    project_active  INTEGER,
    owner           TEXT NOT NULL,
    create_date     TEXT,
    lang            TEXT,
    project_open    INTEGER,
    PRIMARY KEY (pid, wave)
);
CREATE INDEX projects_owner ON projects (owner, pid);

-- The questionnaire: question-definition rows, code-frame rows and
-- code-option rows, each kept in the order of the uploaded table (row_no).
CREATE TABLE qdef (
    project_id    BIGINT NOT NULL,
    row_no        INTEGER NOT NULL,
    number        INTEGER,
    ord           INTEGER,
    kind          INTEGER,
    fsize         INTEGER,
    syncb         INTEGER,
    syncc         INTEGER,
    flags         INTEGER,
    qname         TEXT,
    qtext         TEXT,
    validb        TEXT,
    validc        TEXT,
    options       TEXT,
    etcs          TEXT,
    validations   TEXT,
    parent        INTEGER,
    first_child   INTEGER,
    next_sibling  INTEGER,
    battery       TEXT,
    codeframe     TEXT,
    PRIMARY KEY (project_id, row_no)
);

CREATE TABLE codeframes (
    project_id  BIGINT NOT NULL,
    row_no      INTEGER NOT NULL,
    qnumber     INTEGER,
    ord         INTEGER,
    code        INTEGER,
    rtext       TEXT,
    lang        TEXT,
    PRIMARY KEY (project_id, row_no)
);

CREATE TABLE codeoptions (
    project_id   BIGINT NOT NULL,
    row_no       INTEGER NOT NULL,
    qno          INTEGER,
    code         INTEGER,
    optionname   TEXT,
    optionvalue  TEXT,
    PRIMARY KEY (project_id, row_no)
);

-- Translations: one row per item and language; item 0 declares a language.
CREATE TABLE texts (
    project_id  BIGINT NOT NULL,
    qnumber     INTEGER NOT NULL,
    lang        TEXT NOT NULL,
    qtext       TEXT,
    options     TEXT,
    codeframe   TEXT,
    validc      TEXT,
    battery     TEXT,
    validb      TEXT,
    etcs        TEXT,
    PRIMARY KEY (project_id, qnumber, lang)
);

-- Fieldwork: solicitors with their keycodes (a keycode names one solicitor
-- across all projects, since it alone forms the respondent's address).
CREATE TABLE solicitors (
    project_id         BIGINT NOT NULL,
    solicitor_id       BIGINT NOT NULL,
    solicitor_desc     TEXT,
    target_n_complete  INTEGER,
    sol_active         INTEGER,
    survey_method      INTEGER,
    keycode            TEXT UNIQUE,
    start_date         TEXT,
    end_date           TEXT,
    lang               TEXT,
    status             INTEGER,
    PRIMARY KEY (project_id, solicitor_id)
);

-- Keycodes handed out by the keycode check and not yet stored with their
-- solicitor; the restore of a cancelled edit gives them back.
CREATE TABLE keycode_reservations (
    keycode       TEXT PRIMARY KEY,
    project_id    BIGINT NOT NULL,
    solicitor_id  BIGINT NOT NULL,
    reserved      BIGINT NOT NULL        -- Unix seconds
);

-- Respondents of every solicitor (the sample lists).
CREATE TABLE samplelist (
    project_id      BIGINT NOT NULL,
    respondent_id   BIGINT NOT NULL,
    solicitor_id    BIGINT,
    oid             TEXT,
    first_name      TEXT,
    last_name       TEXT,
    email           TEXT,
    pw              TEXT,
    interviewer_id  TEXT,
    status          INTEGER,
    custom_data     TEXT,
    askedqlist      TEXT,
    etcs            TEXT,
    keycode         TEXT,
    custom_status   INTEGER,
    laststate       TEXT,
    location        TEXT,
    next_contact    TEXT,
    created         TEXT,
    ltime           TEXT,
    PRIMARY KEY (project_id, respondent_id)
);
CREATE INDEX samplelist_solicitor ON samplelist (project_id, solicitor_id, status);

-- Answers: respondent, item, reference ("Subs"), element, code, text.
CREATE TABLE answers (
    project_id     BIGINT NOT NULL,
    respondent_id  BIGINT NOT NULL,
    qno            INTEGER NOT NULL,
    subs           TEXT NOT NULL,
    ele            INTEGER NOT NULL DEFAULT 0,
    rcode          INTEGER NOT NULL,
    rtext          TEXT,
    answered       TEXT
);
CREATE INDEX answers_item ON answers (project_id, qno, respondent_id);
CREATE INDEX answers_respondent ON answers (project_id, respondent_id);

-- Open answers with their codes (100000 and up) and where open coding put
-- them: tree (tvid), parent and root code.
CREATE TABLE open_codes (
    project_id  BIGINT NOT NULL,
    qno         INTEGER NOT NULL,
    rcode       INTEGER NOT NULL,
    rtext       TEXT,
    tvid        INTEGER NOT NULL DEFAULT 0,
    parentcode  INTEGER NOT NULL DEFAULT 0,
    rootcode    INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (project_id, qno, rcode)
);

CREATE TABLE quota (
    project_id       BIGINT NOT NULL,
    qno              INTEGER NOT NULL,
    code             INTEGER NOT NULL,
    target_finished  INTEGER,
    PRIMARY KEY (project_id, qno, code)
);

-- The texts the web survey shows to respondents, by sample status.
CREATE TABLE messages (
    status       INTEGER PRIMARY KEY,
    status_desc  TEXT NOT NULL,
    text         TEXT
);
INSERT INTO messages (status, status_desc, text) VALUES
    (-200, 'Complete', 'Thank you for taking part in this survey.'),
    (-107, 'Quota Full', 'Thank you. We have already received enough answers from people like you.'),
    (-106, 'Screen out', 'Thank you. This survey is looking for other respondents.'),
    (-91, 'Solicitor Closed', 'This survey is closed.'),
    (-1, 'Keycode not found', 'The survey address is not valid.');

-- Uploaded images; the files live under the data folder's images/<pid>/.
CREATE TABLE images (
    project_id  BIGINT NOT NULL,
    name        TEXT NOT NULL,
    bytes       BIGINT NOT NULL,
    uploaded    TEXT NOT NULL,
    PRIMARY KEY (project_id, name)
);
