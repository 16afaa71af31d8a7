-- Sounds database of the console (suoni.MDB), written by the sound
-- configuration program.

-- The twenty sound slots that event filters choose from: row n, in stored
-- order, is slot n. TipoSuono 0 is a wave file, 1 a sequencer file; a blank
-- FileSuono means no file (the slot beeps).
CREATE TABLE Suoni (
    DescrSuono TEXT(50),
    FileSuono TEXT(255),
    TipoSuono SHORT
);
