-- Event codes database (codevent.mdb): one row per event code with its
-- attributes. The console only reads it; the rows come with the installation.
-- Numbers are 16-bit; the yes/no columns hold -1 (yes) or 0 (no).

CREATE TABLE eventi (
    CodEvento INTEGER NOT NULL,          -- the code, 1..999
    NumLang INTEGER DEFAULT 0,           -- language text that names the event
    IconaEvento INTEGER DEFAULT 0,       -- general-state icon 0..13, negative none
    IconaRicezione INTEGER DEFAULT 0,    -- reception category 0..17, negative none
    EventodiGruppo INTEGER DEFAULT 0,    -- parent group code, 0 none
    EventodiZona INTEGER DEFAULT 0,
    EventoinAttivazione INTEGER DEFAULT 0,
    EventoaiTerminali INTEGER DEFAULT 0,
    EventoinRicezione INTEGER DEFAULT 0,
    EventodiCentrale INTEGER DEFAULT 0,
    EventoinArchivio INTEGER DEFAULT 0,
    EventoinFiltro INTEGER DEFAULT 0,
    Priorita INTEGER DEFAULT 0,
    GruppodiEventi INTEGER DEFAULT 0,
    EventoTuttiSettori INTEGER DEFAULT 0,
    AttesaTacitazione INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX eventi_CodEvento ON eventi (CodEvento);

-- The codes of a new installation: the common panel codes, the group codes
-- (111 alarms, 112 exclusions, 113 faults, 114 not ready, 115 armed, 117
-- disabled, 118 open) and the codes the console writes itself (operators,
-- console network, link slots, acknowledgements). NumLang is the language text
-- of the name; a code without a row is named "Evento nnn". Icons: the general
-- state (0 alarm, 1 fault, 2 exclusion, 3 open, 4 fire, 5 ready, 6 not ready,
-- 7 programming, 8 armed, 9 disabled, 11 not answering), -1 none.
-- Ready to arm (1) is a state of the panel, not an occurrence: it makes no
-- line of the reception list, no archive row and no filter entry, and the
-- reception shows its "ready" icon from the keys' flags alone, so that a
-- panel-bus panel, whose keys start ready without an event, shows it as a
-- panel of any other family that raises it (a keypad-bus panel raises it
-- again each time its zones close).
INSERT INTO eventi (CodEvento, NumLang, IconaEvento, IconaRicezione, EventodiGruppo, EventodiZona,
                    EventoinAttivazione, EventoaiTerminali, EventoinRicezione, EventodiCentrale,
                    EventoinArchivio, EventoinFiltro, Priorita, GruppodiEventi, EventoTuttiSettori,
                    AttesaTacitazione) VALUES
    (  1, 650,  5,  5,   0,  0, -1, -1,  0, -1,  0,  0, 1,  0,  0,  0),  -- ready to arm
    (  2, 651,  6,  6, 114,  0, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- not ready
    (  3, 652,  3,  3, 118, -1, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- zone open
    (  4, 653,  8,  8, 115,  0, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- full arming
    (  5, 654,  8,  8, 115,  0, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- partial arming 1
    (  6, 655,  8,  8, 115,  0, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- partial arming 2
    (  7, 656,  8,  8, 115,  0, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- partial arming 3
    ( 10, 657,  2,  2, 112, -1, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- zone excluded
    ( 11, 658,  1,  1, 113, -1, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- zone fault
    ( 12, 659,  0,  0, 111, -1, -1, -1, -1, -1, -1, -1, 3,  0,  0, -1),  -- zone alarm
    ( 13, 660, -1, -1,   0,  0, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- silencing
    ( 14, 661,  4,  4, 111, -1, -1, -1, -1, -1, -1, -1, 3,  0,  0, -1),  -- fire alarm
    ( 17, 192,  7,  7,   0,  0, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- programming
    ( 20, 662, -1, -1,   0,  0, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- disarming
    ( 21, 663, 11, 11,   0,  0, -1, -1, -1, -1, -1, -1, 2,  0, -1,  0),  -- unit not answering
    ( 22, 664,  0,  0, 111,  0, -1, -1, -1, -1, -1, -1, 3,  0, -1,  0),  -- tamper
    ( 24, 665, -1, -1,   0, -1, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- relay on, remote-control answer
    ( 25, 666, -1, -1,   0, -1, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- relay off
    ( 27, 667,  3,  3,   0, -1, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- auxiliary input open
    ( 28, 668,  0,  0, 111, -1, -1, -1, -1, -1, -1, -1, 3,  0,  0,  0),  -- auxiliary input alarm
    ( 29, 367, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- operator logout
    ( 30, 368, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- operator login
    ( 36, 669, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- unit bound to a link slot
    ( 37, 670, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- unit taken off a link slot
    ( 38, 733, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- acknowledgement by an operator
    ( 39, 671, -1, -1,   0,  0, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- panel reset
    ( 41, 672, -1, -1,   0,  0, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- panel relay command
    ( 43, 541, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- terminal login
    ( 44, 542, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- terminal logout
    ( 45, 543, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- session open with the server
    ( 46, 544, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- session with the server lost
    ( 47, 673, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- connection closed
    ( 48, 568, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- session refused by the server
    ( 49, 674, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- connection available
    ( 50, 675, -1, -1,   0, -1, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- zone included
    (111, 184,  0,  0,   0,  0,  0, -1,  0, -1,  0,  0, 3, -1,  0,  0),  -- group: alarms
    (112, 186,  2,  2,   0,  0,  0, -1,  0, -1,  0,  0, 1, -1,  0,  0),  -- group: exclusions
    (113, 188,  1,  1,   0,  0,  0, -1,  0, -1,  0,  0, 1, -1,  0,  0),  -- group: faults
    (114, 190,  6,  6,   0,  0,  0, -1,  0, -1,  0,  0, 1, -1,  0,  0),  -- group: not ready
    (115, 677,  8,  8,   0,  0,  0, -1,  0, -1,  0,  0, 1, -1,  0,  0),  -- group: armed
    (117, 693,  9,  9,   0,  0,  0, -1,  0, -1,  0,  0, 1, -1,  0,  0),  -- group: disabled
    (118, 183,  3,  3,   0,  0,  0, -1,  0, -1,  0,  0, 1, -1,  0,  0),  -- group: open
    (120, 676, -1, -1,   0,  0, -1, -1, -1, -1, -1, -1, 1,  0,  0,  0),  -- open zones excluded
    (122, 678, -1, -1,   0,  0,  0,  0,  0,  0, -1, -1, 1,  0,  0,  0),  -- automatic acknowledgement
    (124, 679, 11, 11,   0,  0, -1, -1, -1, -1, -1, -1, 2,  0, -1,  0);  -- missing answer
