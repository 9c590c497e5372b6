// Puts the page together: the template with the programs' version filled
// in, the script and the module inlined, and the script's hash in the
// page's Content Security Policy.
// node page/assemble.mjs TEMPLATE SCRIPT MODULE VERSION OUTPUT
import {createHash} from 'node:crypto';
import {readFileSync, writeFileSync} from 'node:fs';

const [template, script, module, version, output] = process.argv.slice(2);
if (!output) {
  throw new Error('usage: assemble.mjs TEMPLATE SCRIPT MODULE VERSION OUTPUT');
}
const code = readFileSync(script, 'utf8');
if (code.includes('</script')) throw new Error('the script must not close');
const hash = createHash('sha256').update(code, 'utf8').digest('base64');
const base64 = readFileSync(module).toString('base64').replace(/.{1,120}/g,
    '$&\n');
const filled = readFileSync(template, 'utf8')
    .replaceAll('@WTR_VERSION@', () => version)
    .replace('@SCRIPT_HASH@', () => `'sha256-${hash}'`);
const left = filled.match(/@(?!MODULE_BASE64@|PAGE_SCRIPT@)[A-Z_0-9]+@/);
if (left) throw new Error(`${template}: nothing fills ${left[0]}`);
const page = filled.replace('@MODULE_BASE64@', () => '\n' + base64)
    .replace('@PAGE_SCRIPT@', () => code);
writeFileSync(output, page);
console.log(`${output}: ${page.length} bytes`);
