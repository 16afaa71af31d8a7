-- Operators of the console (operator.mdb in the data folder). Codes are
-- compared without regard to letter case, as logins and lookups do.

-- One row per operator. Password: the password's salted hash (older rows may
-- still hold it scrambled until the operator's next login). Accessi: 26
-- characters "0"/"1", character i + 1 is access flag i. Nessuna: 9
-- characters, one per command category: "0" + level, plus 10 when commands
-- of that category ask for the password again.
CREATE TABLE operatori (
    CodOperatore TEXT(4) COLLATE NOCASE,
    Cognome TEXT(30),
    Nome TEXT(30),
    Indirizzo TEXT(40),
    Cap TEXT(6),
    Citta TEXT(30),
    Provincia TEXT(4),
    Telefono TEXT(16),
    Password TEXT(120),
    Accessi TEXT(26),
    Nessuna TEXT(9)
);
CREATE INDEX IdxOperatori ON operatori (CodOperatore);

-- Per-peripheral (or per-camera) rights of an operator: TIDE holds 9
-- characters "0"/"1", character p for command category p - 1. For cameras
-- ServId is the recorder's idCamera and CodPeriferica the camera number.
CREATE TABLE alcune (
    CodOperatore TEXT(4) COLLATE NOCASE,
    ServId INTEGER,
    CodPeriferica INTEGER,
    TIDE TEXT(9)
);
CREATE INDEX IdxAlcune ON alcune (CodOperatore, ServId, CodPeriferica);
