-- Reports database (Reports.mdb): one row per report saved from the
-- acknowledgement window; rows are never changed or deleted by the console.
-- Dates are stored as "YYYY-MM-DD" and times as "HH:MM:SS".

CREATE TABLE Verbali (
    OraVerbale TEXT,                     -- moment of saving
    DataVerbale TEXT,                    -- day of saving
    ServId INTEGER,                      -- server of the peripheral acknowledged
    CodPeriferica INTEGER,
    Titolo1 TEXT,                        -- first heading line (the unit)
    Titolo2 TEXT,                        -- second heading line (the event)
    Operatore TEXT(4),                   -- operator code, "0000" for nobody
    Verbale TEXT                         -- the report, may be Null
);
CREATE INDEX Verbali_Periodo ON Verbali (DataVerbale, OraVerbale);
CREATE INDEX Verbali_Periferica ON Verbali (ServId, CodPeriferica, DataVerbale, OraVerbale);
