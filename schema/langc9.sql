-- Panel language texts (LangC9.mdb in the working folder of the langc9
-- program, and every database of the same format): the output texts of one
-- panel model, one row per output event code, one column per language.
-- The column order is part of the format: the program's load and copy tools
-- address the language columns by their positions 1 to 10.
CREATE TABLE EvId (
    EventCode INTEGER,          -- output event code; 600 to 1000 for the codes the program adds
    OutputEvId1 TEXT,
    OutputEvId2 TEXT,
    OutputEvId3 TEXT,
    OutputEvId4 TEXT,
    OutputEvId5 TEXT,
    OutputEvId6 TEXT,
    OutputEvId7 TEXT,
    OutputEvId8 TEXT,
    OutputEvId9 TEXT,
    OutputEvId10 TEXT
);
CREATE INDEX EvId_Codice ON EvId (EventCode);
