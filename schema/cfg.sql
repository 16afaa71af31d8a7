-- Configuration database of the console (cfg.MDB).

-- The twenty numeric parameters of the console, one row each (id 1..20),
-- loaded at start-up. valore was a 16-bit integer.
CREATE TABLE Parametri (
    id INTEGER,
    valore INTEGER
);
