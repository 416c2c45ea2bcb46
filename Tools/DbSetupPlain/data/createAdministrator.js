// Creates the administrator of the database server. DbSetupPlain writes the password into a copy of this file,
// "createAdministrator.js_tmp", which run-setup-script.py runs and removes.
db = db.getSiblingDB("admin");
db.createUser({
    user: "admin",
    pwd: "",
    roles: [{ role: "root", db: "admin" }]
});
