// The npm peers over a file, line by line: idcard's verify() and id-validator's isValid().
// Usage: node npm_peer.js idcard|id-validator count|verdicts FILE  (NODE_PATH: their node_modules)
'use strict';
const fs = require('fs');

const [peer, mode, path] = process.argv.slice(2);
let isValid;
if (peer === 'idcard') {
    const idcard = require('idcard');
    isValid = (number) => idcard.verify(number);
} else if (peer === 'id-validator') {
    const IDValidator = require('id-validator');
    const validator = new IDValidator();
    isValid = (number) => validator.isValid(number);
} else {
    throw new Error('unknown peer ' + peer);
}

const lines = fs.readFileSync(path, 'utf8').split('\n');
if (lines[lines.length - 1] === '') lines.pop();
if (mode === 'count') {
    let accepted = 0;
    for (const line of lines) if (isValid(line.replace(/\r$/, ''))) ++accepted;
    console.log(accepted);
} else {
    const out = lines.map((line) => (isValid(line.replace(/\r$/, '')) ? '1' : '0'));
    fs.writeSync(1, out.join('\n') + '\n');
}
