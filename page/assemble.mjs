// Puts the page together: the template with the script and the module
// inlined, and the script's hash in the page's Content Security Policy.
// node page/assemble.mjs TEMPLATE SCRIPT MODULE OUTPUT
import {createHash} from 'node:crypto';
import {readFileSync, writeFileSync} from 'node:fs';

const [template, script, module, output] = process.argv.slice(2);
const code = readFileSync(script, 'utf8');
if (code.includes('</script')) throw new Error('the script must not close');
const hash = createHash('sha256').update(code, 'utf8').digest('base64');
const base64 = readFileSync(module).toString('base64').replace(/.{1,120}/g,
    '$&\n');
const page = readFileSync(template, 'utf8')
    .replace('@SCRIPT_HASH@', () => `'sha256-${hash}'`)
    .replace('@MODULE_BASE64@', () => '\n' + base64)
    .replace('@PAGE_SCRIPT@', () => code);
writeFileSync(output, page);
console.log(`${output}: ${page.length} bytes`);
