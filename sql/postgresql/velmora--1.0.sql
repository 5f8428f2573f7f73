-- The functions of the velmora extension; the region data is built into the module.
-- rules: 'default' (the dialog's verdicts), 'history', 'permits' or 'history,permits'.
\echo Use "CREATE EXTENSION velmora" to load this file. \quit

CREATE FUNCTION idcard_valid(number text, rules text DEFAULT 'default') RETURNS boolean
  AS 'MODULE_PATHNAME', 'idcard_valid' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION idcard_reason(number text, rules text DEFAULT 'default') RETURNS text
  AS 'MODULE_PATHNAME', 'idcard_reason' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION idcard_place(number text, rules text DEFAULT 'default') RETURNS text
  AS 'MODULE_PATHNAME', 'idcard_place' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION idcard_sex(number text, rules text DEFAULT 'default') RETURNS text
  AS 'MODULE_PATHNAME', 'idcard_sex' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION idcard_birthday(number text, rules text DEFAULT 'default') RETURNS date
  AS 'MODULE_PATHNAME', 'idcard_birthday' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION idcard_age(number text, on_date date, rules text DEFAULT 'default') RETURNS integer
  AS 'MODULE_PATHNAME', 'idcard_age' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION idcard_mask(number text, keep_front integer DEFAULT 6, keep_back integer DEFAULT 4) RETURNS text
  AS 'MODULE_PATHNAME', 'idcard_mask' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION idcard_to18(number text, rules text DEFAULT 'default') RETURNS text
  AS 'MODULE_PATHNAME', 'idcard_to18' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION idcard_to15(number text, rules text DEFAULT 'default') RETURNS text
  AS 'MODULE_PATHNAME', 'idcard_to15' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
